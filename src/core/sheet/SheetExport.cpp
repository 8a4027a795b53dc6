/*
 * Turns a sheet into a workbook file and hands it to a spreadsheet program.
 * ExportNamedSheetToExcel runs the chain: it checks the name, makes the folder, saves, then starts
 * the program, and a failed step ends it with a message. A program that can't be started is
 * reported on the spot; a desktop that finds none is reported later, through a callback.
 */
#include "core/sheet/SheetExport.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/launcher/ProgramLauncher.h"
#include "core/messages/ShowMessage.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/WorkbookFiles.h"


namespace sheet {

namespace {

// Strips spaces only; a tab or line break at either end stays, and NamedExportFileName then
// refuses the name.
QString withoutOuterBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ')
        ++start;
    while (end > start && text[end - 1] == u' ')
        --end;
    return text.mid(start, end - start);
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// The workbook is written all the same: the user learns where, to open it by hand. `program` is
// the one the settings name, empty for the desktop's.
void tellWorkbookNotOpened(const QString& path, const QString& program)
{
    ShowMessage(QStringLiteral("Il foglio è stato salvato nel file: ") + path
                    + (program.isEmpty() ? QStringLiteral("\rNessun programma trovato per aprirlo.")
                                         : QStringLiteral("\rImpossibile avviare il programma: ") + program),
                MessageStyle::Exclamation, QString());
}

} // namespace

std::optional<QString> NamedExportFileName(const QString& nameBoxText)
{
    // Outer blanks go before the replacement, so they don't become underscores, while two blanks
    // inside become two of them.
    QString name = withoutOuterBlanks(nameBoxText);
    name.replace(u' ', u'_');
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
        return std::nullopt;
    for (QChar c : name)
        if (isControl(c))
            return std::nullopt;
    return name + QStringLiteral(".xlsx");
}

bool StartSpreadsheetProgram(const QString& workbookPath)
{
    // Trimmed, so a setting of blanks alone counts as none and the desktop chooses the program.
    const QString program = ParameterArchive.Read.SpreadsheetProgramPath.trimmed();
    ProgramLauncher& launcher = CurrentProgramLauncher();
    if (!program.isEmpty())
        return launcher.startProgram(program, {workbookPath});
    // The desktop finds no program for workbooks only after it started: the window that wrote the
    // workbook may be gone, so the user learns where it lies.
    return launcher.openWithDesktop(workbookPath, [workbookPath] { tellWorkbookNotOpened(workbookPath, QString()); });
}

bool ExportNamedSheetToExcel(const SheetModel& sheet, const QString& nameBoxText)
{
    const std::optional<QString> fileName = NamedExportFileName(nameBoxText);
    if (!fileName) {
        QString shown = nameBoxText;
        // Control characters are shown as question marks, so a carriage return in the name can't
        // start a line of its own in the message.
        for (QChar& c : shown)
            if (isControl(c))
                c = u'?';
        ShowMessage(QStringLiteral("Nome non valido per il file: ") + shown
                        + QStringLiteral("\rSenza / \\ .. e caratteri di controllo."),
                    MessageStyle::Exclamation, QString());
        return false;
    }
    // DataPath is joined without a separator, so it has to end in one.
    const QString folder = DataPath + QStringLiteral("Temp");
    const QString path = folder + u'/' + *fileName;
    // Saving is tried only once the folder is there; either failure gives the same message.
    if (!own_files::makeFolder(folder) || !saveWorkbook(sheet, path)) {
        ShowMessage(QStringLiteral("Impossibile salvare il file: ") + path, MessageStyle::Exclamation, QString());
        return false;
    }
    if (StartSpreadsheetProgram(path))
        return true;
    tellWorkbookNotOpened(path, ParameterArchive.Read.SpreadsheetProgramPath.trimmed());
    return false;
}

} // namespace sheet
