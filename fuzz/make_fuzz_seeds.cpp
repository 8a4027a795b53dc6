// Writes the starting inputs of the reader fuzz targets into a folder, one sub-folder per target,
// each input a file that the program's own writers make:
//   build-fuzz/bin/make_fuzz_seeds fuzz-corpus
// then, for example, build-fuzz/bin/fuzz_workbook fuzz-corpus/workbook
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RtfWriter.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/wordprocessor/TextControlDocument.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "office/labels/LabelLayout.h"
#include "support/SampleLabelLayout.h"
#include "support/SampleSheet.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cstdio>
#include <zip.h>

namespace {

// Set once by main before a seed function runs. write() files seeds in its sub-folders, and the
// seed functions save scratch files directly in it.
QDir targetFolder;

// Opening with WriteOnly truncates, so a second run replaces seeds of the same name. A failed open
// or a short write ends the whole program with status 1.
void write(const QString& folder, const QString& name, const QByteArray& bytes)
{
    targetFolder.mkpath(folder);
    QFile file(targetFolder.filePath(folder + u'/' + name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// An unreadable file gives the same empty array as an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A letter with a logo, formatting, a merge field, accented letters, a tab stop and a table.
void writeLetter(QTextDocument& document)
{
    QTextCursor cursor(&document);
    QTextImageFormat logo;
    logo.setName(AddPicture(document, EncodedPicture("PNG", Qt::darkGreen, {12, 6})));
    logo.setWidth(48);
    logo.setHeight(24);
    cursor.insertImage(logo);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    cursor.insertBlock(right);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Spett. "), bold);
    InsertField(cursor, QStringLiteral("[Ragione sociale 1°]"));
    QTextBlockFormat tabbed;
    tabbed.setTabPositions({QTextOption::Tab(100, QTextOption::RightTab)});
    cursor.insertBlock(tabbed);
    cursor.insertText(QStringLiteral("Società Forlì\tàèìòù €"));
    QTextTableFormat table;
    table.setBorder(1);
    table.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
    // Cells are filled through their own cursors. Cell (1, 0) stays empty, so the table holds
    // text, a picture without a set size and a blank cell.
    QTextTable* inserted = cursor.insertTable(2, 2, table);
    inserted->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Importo"));
    inserted->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("1.234,50"));
    QTextImageFormat photo;
    photo.setName(AddPicture(document, EncodedPicture("JPEG", Qt::red, {12, 6})));
    inserted->cellAt(1, 1).firstCursorPosition().insertImage(photo);
}

// The least a window must offer for SaveWordProcessorFile. The document is declared before the
// control because members are built in that order and the control is built on the document.
class SeedWindow : public WordProcessorWindowPort {
public:
    TextControlDocument& textControl() override { return control; }
    void setCaption(const QString&) override {}

    QTextDocument document;
    TextControlDocument control{document};
};

void wordProcessorSeeds()
{
    // The order must match Extensions in the word processor target: the index becomes the seed's
    // first byte, which that target uses to choose the kind.
    const char* const extensions[] = {"zpw", "rtf", "htm", "txt"};
    const auto letters = {0, 1, 2};
    // Letter 0 leaves the document blank, 1 is the formatted letter, 2 is plain text with an empty
    // line and a tab.
    for (const int letter : letters) {
        SeedWindow window;
        if (letter == 1)
            writeLetter(window.document);
        else if (letter == 2)
            window.document.setPlainText(QStringLiteral("Nota integrativa\n\nRiga con\ttabulazione"));
        window.control.setPage(PageTwips{1134, 850, 567, 1701, 16838, 11906});
        for (int kind = 0; kind < 4; ++kind) {
            const QString path = targetFolder.filePath(QStringLiteral("lettera.") + QLatin1String(extensions[kind]));
            if (!SaveWordProcessorFile(window, path))
                std::exit(1);
            // For "rtf" the seed is byte 1 followed by the file; the target takes 1 % 4 = 1, "rtf"
            // again, and opens the rest.
            const QByteArray bytes = char(kind) + contents(path);
            QFile::remove(path);
            write(QStringLiteral("word_processor"), QStringLiteral("lettera-%1.%2").arg(letter).arg(QLatin1String(extensions[kind])), bytes);
            // The RTF target reads its input from the first byte, so the kind byte is dropped.
            if (kind == 1)
                write(QStringLiteral("rtf"), QStringLiteral("lettera-%1.rtf").arg(letter), bytes.mid(1));
        }
    }
}

// The members the workbook reader reads, apart by a zero byte (the members fuzz target's input).
QByteArray readMembers(const QString& path)
{
    // Same order as WorkbookMemberNames in the members target, which tells the parts apart by
    // position alone.
    const char* const names[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/worksheets/sheet1.xml",
        "xl/styles.xml", "xl/sharedStrings.xml"};
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    QByteArray joined;
    for (const char* name : names) {
        // The separator goes in even when the member turns out to be absent, so later members keep
        // their places: five names always give four separators. The comparison is of pointers,
        // which holds because name is copied from the array.
        if (name != names[0])
            joined += '\0';
        zip_stat_t stat;
        if (!zip || zip_stat(zip, name, 0, &stat) != 0)
            continue;
        // zip_stat gives the uncompressed size, so one read can fill the buffer. It is joined only
        // when filled completely, so uninitialised bytes never reach the seed.
        QByteArray member(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen(zip, name, 0);
        if (file && zip_fread(file, member.data(), stat.size) == zip_int64_t(stat.size))
            joined += member;
        if (file)
            zip_fclose(file);
    }
    if (zip)
        zip_discard(zip);
    return joined;
}

void workbookSeeds()
{
    for (int n = 0; n < 3; ++n) {
        sheet::SheetModel sheet;
        if (n == 1)
            FillSampleSheet(sheet);
        else if (n == 2)
            sheet.setCellText(1, 1, QStringLiteral("Descrizione"));
        const QString path = targetFolder.filePath(QStringLiteral("foglio.xlsx"));
        if (!sheet::saveWorkbook(sheet, path))
            std::exit(1);
        // One saved workbook feeds two targets: whole here, and as its bare members in the next
        // line.
        write(QStringLiteral("workbook"), QStringLiteral("foglio-%1.xlsx").arg(n), contents(path));
        write(QStringLiteral("workbook_members"), QStringLiteral("foglio-%1.members").arg(n), readMembers(path));
        QFile::remove(path);
    }
}

void labelSeeds()
{
    write(QStringLiteral("label_layout"), QStringLiteral("vuoto.eti"), LabelLayoutBytes(LabelLayout{}));
    write(QStringLiteral("label_layout"), QStringLiteral("indirizzi.eti"), LabelLayoutBytes(SampleLabelLayout()));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Checked after the application is built, since Qt removes the options it recognises from
    // argc.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    targetFolder = QDir(QString::fromLocal8Bit(argv[1]));
    // Creates the folder itself, which must exist before the first scratch file is saved there.
    targetFolder.mkpath(QStringLiteral("."));
    wordProcessorSeeds();
    workbookSeeds();
    labelSeeds();
    return 0;
}
