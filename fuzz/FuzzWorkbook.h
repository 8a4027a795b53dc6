#pragma once

// The spreadsheet window's "Apri" on a workbook file, with the checks every workbook target makes:
// a file that is refused says so once and leaves the sheet as it was; one that opens saves a
// workbook that opens and saves again the same.
#include "FuzzInput.h"
#include "FuzzProgram.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"

#include <QToolButton>

#include <map>
#include <zip.h>

// The members of a workbook file by name, without the document properties (they hold the time of
// the save). Empty when the file is no zip.
inline std::map<QString, QByteArray> WorkbookMembers(const QString& path)
{
    std::map<QString, QByteArray> members;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return members;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), 0));
        if (name.startsWith(QLatin1String("docProps/")))
            continue;
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        FUZZ_CHECK(file);
        QByteArray bytes;
        char buffer[8192];
        zip_int64_t read = 0;
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, qsizetype(read));
        FUZZ_CHECK(read == 0);
        zip_fclose(file);
        members[name] = bytes;
    }
    zip_discard(zip);
    return members;
}

// The sheet a window shows, as the workbook it saves.
inline std::map<QString, QByteArray> ShownSheet(FuzzProgram& program, const Foglio& window)
{
    const QString path = program.path(QStringLiteral("mostrato.xlsx"));
    FUZZ_CHECK(sheet::saveWorkbook(window.book()->sheet(), path));
    return WorkbookMembers(path);
}

inline void OpenWorkbookAsTheUserDoes(FuzzProgram& program, Foglio& window, const QString& path)
{
    program.pick(path);
    QToolButton* open = window.findChild<QToolButton*>(QStringLiteral("p2"));
    FUZZ_CHECK(open);
    open->click();
}

// A spreadsheet window as "Foglio elettronico" opens it, with one cell typed. Making a window lays out
// a sheet of a million rows, so each of the two the runs use is made once and emptied for every run;
// its zoom stays as the last file left it, as laying the rows out again for a zoom takes long here.
inline Foglio& FreshSpreadsheet(int which)
{
    static Foglio* const windows[2] = {new Foglio, new Foglio};
    Foglio& window = *windows[which];
    sheet::SheetModel& sheet = window.book()->sheet();
    sheet.reset();
    sheet.setSheetName(QStringLiteral("Foglio1"));
    sheet.setPrintHeaderText(QStringLiteral("&A"));
    sheet.setPrintFooterText(QStringLiteral("Pag. &P"));
    sheet.setLandscapePrinting(false);
    sheet.setGridLinesPrinted(true);
    sheet.setGridLinesVisible(true);
    sheet.setCellText(1, 1, QStringLiteral("Foglio già scritto"));
    return window;
}

inline void CheckWorkbookOpen(FuzzProgram& program, const QByteArray& file)
{
    program.takeShown();
    Foglio& window = FreshSpreadsheet(0);
    const auto before = ShownSheet(program, window);
    OpenWorkbookAsTheUserDoes(program, window, program.file(QStringLiteral("aperto.xlsx"), file));
    const auto after = ShownSheet(program, window);
    const int shown = program.takeShown();
    if (shown > 0) {
        FUZZ_CHECK(shown == 1);
        FUZZ_CHECK(after == before);
        return;
    }
    const QString saved = program.path(QStringLiteral("salvato.xlsx"));
    FUZZ_CHECK(sheet::saveWorkbook(window.book()->sheet(), saved));
    Foglio& again = FreshSpreadsheet(1);
    OpenWorkbookAsTheUserDoes(program, again, saved);
    FUZZ_CHECK(program.takeShown() == 0);
    FUZZ_CHECK(ShownSheet(program, again) == WorkbookMembers(saved));
}
