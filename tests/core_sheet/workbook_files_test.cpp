/*
 * Checks that saveWorkbook and readWorkbook carry a SheetModel through an xlsx file unchanged, and
 * that a failure on either side leaves the old file or the sheet in memory as it was. Round trips
 * start from the sample sheet and are judged by expectEqualSheets. Other tests have a separate
 * program read the file, build a workbook by hand with libzip, or feed in damaged and shortened
 * files. Sheets passed to a read that may fail hold a known text beforehand, which shows whether a
 * refused read touched them.
 */
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "support/Fixtures.h"
#include "support/SampleSheet.h"
#include "support/WidgetTestApp.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <xlsxwriter.h>
#include <zip.h>

using namespace sheet;

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own, removed with its contents when dir is destroyed.
class WorkbookFilesTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    WidgetTestApp app;
    QTemporaryDir dir;
};

// Flattens a style into one line, so that a single comparison covers all the fields listed here
// and a failure prints both styles in full. Colours are written in hexadecimal. A style field left
// out of this text can differ without any test noticing.
std::string describe(const CellStyle& s)
{
    QString text = QStringLiteral("%1 %2 b%3 i%4 u%5 s%6 c%7 fill %8/%9/%10 h%11 v%12 w%13 %14 borders")
                       .arg(s.fontName).arg(s.fontSize).arg(s.bold).arg(s.italic).arg(s.underline).arg(s.strikeout)
                       .arg(s.fontColour, 0, 16).arg(s.fillPattern).arg(s.fillForeground, 0, 16).arg(s.fillBackground, 0, 16)
                       .arg(s.horizontal).arg(s.vertical).arg(s.wrap).arg(s.numberFormat);
    for (int side = 0; side < 4; ++side)
        text += QStringLiteral(" %1/%2").arg(s.borderStyle[side]).arg(s.borderColour[side], 0, 16);
    return text.toStdString();
}

// Equal cell counts plus every cell of a found in b mean that both hold the same cells, so walking
// a is enough. The ASSERT macros return from this function only; the calling test goes on after a
// failure.
void expectEqualSheets(const SheetModel& a, const SheetModel& b)
{
    ASSERT_EQ(a.cells().size(), b.cells().size());
    for (const auto& [key, cell] : a.cells()) {
        const int row = keyRow(key);
        const int col = keyColumn(key);
        // Adds the cell's reference to any failure below, which would otherwise not say where in
        // the sheet it happened.
        SCOPED_TRACE(rangeReference({row, col, row, col}).toStdString());
        const Cell* other = b.cellAt(row, col);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(int(other->kind), int(cell.kind));
        EXPECT_EQ(b.cellText(row, col), a.cellText(row, col));
        // Formulas are compared without regard to case, so a round trip may change the case of
        // their letters.
        EXPECT_EQ(b.cellFormula(row, col).toUpper(), a.cellFormula(row, col).toUpper());
        EXPECT_EQ(describe(b.effectiveStyle(row, col)), describe(a.effectiveStyle(row, col)));
    }
    EXPECT_EQ(b.columnWidths(), a.columnWidths());
    EXPECT_EQ(b.rowHeights(), a.rowHeights());
    EXPECT_EQ(b.sheetName(), a.sheetName());
    EXPECT_EQ(b.printHeaderText(), a.printHeaderText());
    EXPECT_EQ(b.printFooterText(), a.printFooterText());
    EXPECT_EQ(b.landscapePrinting(), a.landscapePrinting());
    EXPECT_EQ(b.gridLinesPrinted(), a.gridLinesPrinted());
    EXPECT_EQ(b.gridLinesVisible(), a.gridLinesVisible());
    EXPECT_EQ(b.zoomPercent(), a.zoomPercent());
}

TEST_F(WorkbookFilesTest, WhatWeWriteComesBackEqualCellByCell)
{
    SheetModel written;
    FillSampleSheet(written);
    ASSERT_TRUE(saveWorkbook(written, path("tutto.xlsx")));

    SheetModel read;
    // Reading must replace the whole content of the sheet: if this earlier cell survived, the
    // comparison with the written sheet would fail.
    read.setCellText(50, 50, QStringLiteral("sparisce"));
    ASSERT_TRUE(readWorkbook(read, path("tutto.xlsx")));
    expectEqualSheets(written, read);
    // Fixed texts back up the comparison, which would also pass if both sheets showed the same
    // wrong value.
    EXPECT_EQ(read.cellText(4, 1), QStringLiteral("1.234,25"));
    EXPECT_EQ(read.cellText(6, 1), QStringLiteral("#DIV/0!"));

    // And once more: a read sheet writes the same file again.
    ASSERT_TRUE(saveWorkbook(read, path("ancora.xlsx")));
    SheetModel again;
    ASSERT_TRUE(readWorkbook(again, path("ancora.xlsx")));
    // Compared with the first sheet rather than the one just read, so that small losses cannot add
    // up unnoticed over two passes.
    expectEqualSheets(written, again);
    // Names that start with a dot are listed only with QDir::Hidden; without it the check would
    // pass even if such a file were left.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).filter(QStringLiteral(".tutto")).isEmpty())
        << "no temporary file is left beside the workbook";
}

TEST_F(WorkbookFilesTest, AnotherProgramReadsTheValuesAndTheFormulaResults)
{
    SheetModel sheet;
    FillSampleSheet(sheet);
    ASSERT_TRUE(saveWorkbook(sheet, path("csv.xlsx")));
    QProcess csv;
    csv.start(QStringLiteral("xlsx2csv"), {path("csv.xlsx")});
    // waitForFinished also gives false when the program could not be started, so the test fails
    // here where the tool is not installed.
    ASSERT_TRUE(csv.waitForFinished()) << "xlsx2csv (Debian) is needed";
    ASSERT_EQ(csv.exitCode(), 0) << csv.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(csv.readAllStandardOutput()).split(u'\n');
    // Lines count from 0 and sheet rows from 1: lines[5] is row 6, the one holding "#DIV/0!".
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("Conto àèìòù €,,,,"));
    // Both spellings are accepted, with the number format applied or as the plain value. The
    // formatted one contains a comma, so CSV puts it in quotes.
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"1,234.50\"")) || lines[1].startsWith(QStringLiteral("1234.5")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("\"1,234.25\"")) || lines[3].startsWith(QStringLiteral("1234.25")))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("Conto àèìòù € totale"))) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("#DIV/0!"))) << lines[5].toStdString();
    EXPECT_TRUE(lines[7].contains(QStringLiteral("Titolo centrato")));
}

TEST_F(WorkbookFilesTest, AFailedSaveLeavesTheOldFileAndAnUnreadableFileLeavesTheSheet)
{
    SheetModel sheet;
    sheet.setCellText(1, 1, QStringLiteral("vecchio"));
    ASSERT_TRUE(saveWorkbook(sheet, path("conti.xlsx")));
    sheet.setCellText(1, 1, QStringLiteral("nuovo"));
    // The folder "manca" does not exist, so the save has to report failure instead of creating it.
    EXPECT_FALSE(saveWorkbook(sheet, path("manca/conti.xlsx")));
    // Without write permission on the folder no file can be created or renamed in it, though the
    // existing workbook itself could still be written to. If the save fails, that workbook must
    // still hold the old text.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool saved = saveWorkbook(sheet, path("conti.xlsx"));
    // Permissions come back before anything is asserted, since an early return would leave a
    // folder that QTemporaryDir cannot empty.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!saved) {  // as root the folder stays writable
        SheetModel old;
        ASSERT_TRUE(readWorkbook(old, path("conti.xlsx")));
        EXPECT_EQ(old.cellText(1, 1), QStringLiteral("vecchio"));
    }

    QFile text(path("finto.xlsx"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("non sono un foglio");
    text.close();
    // Three kinds of unreadable input: a file that is not a zip archive, a path that does not
    // exist and a folder.
    for (const QString& bad : {path("finto.xlsx"), path("nessuno.xlsx"), dir.path()}) {
        EXPECT_FALSE(readWorkbook(sheet, bad)) << bad.toStdString();
        EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("nuovo"));
    }
}

void addMember(zip_t* zip, const char* name, const QByteArray& content)
{
    // With 0 as its last argument zip_source_buffer neither copies nor frees the bytes, and libzip
    // reads them only in zip_close. The static list keeps them alive until then; when it grows,
    // the QByteArray objects move but their data stays where it is.
    static std::vector<QByteArray> keep;
    keep.push_back(content);
    zip_source_t* source = zip_source_buffer(zip, keep.back().constData(), zip_uint64_t(keep.back().size()), 0);
    ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_OVERWRITE), 0);
}

// A workbook as other programs write it: shared strings with runs, shared formulas, a second
// sheet, builtin and custom number formats, a formula reading another sheet.
TEST_F(WorkbookFilesTest, AForeignWorkbookGivesValuesFormulasAndTheFormatsTheSheetKnows)
{
    int error = 0;
    const QByteArray file = QFile::encodeName(path("altro.xlsx"));
    zip_t* zip = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    addMember(zip, "[Content_Types].xml", "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    addMember(zip, "xl/workbook.xml",
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
        "<sheet name=\"Dati\" sheetId=\"1\" r:id=\"rId7\"/><sheet name=\"Altro\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>");
    // The first sheet has to be found through its r:id, rId7, because the relationships are listed
    // in the other order and the file name gives no hint. One target is relative to the xl folder,
    // the other starts from the root of the package.
    addMember(zip, "xl/_rels/workbook.xml.rels",
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId8\" Target=\"worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId7\" Target=\"/xl/worksheets/foglio.xml\"/></Relationships>");
    // The second entry is split into two runs that must be joined as "Ric" + "avi ", with the
    // trailing blank kept.
    addMember(zip, "xl/sharedStrings.xml",
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>Voce</t></si>"
        "<si><r><t>Ric</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">avi </t></r></si></sst>");
    // A cell's s attribute is a position in cellXfs, counted from 0: s="1" leads to builtin format
    // 4, which has no numFmt entry here, and s="2" to the custom percent format 164.
    addMember(zip, "xl/styles.xml",
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0%\"/></numFmts>"
        "<fonts count=\"1\"><font><sz val=\"11\"/><color theme=\"1\"/><name val=\"Calibri\"/></font></fonts>"
        "<cellXfs count=\"3\"><xf numFmtId=\"0\" fontId=\"0\"/><xf numFmtId=\"4\" fontId=\"0\"/>"
        "<xf numFmtId=\"164\" fontId=\"0\"/></cellXfs></styleSheet>");
    // C3 names only the shared formula's index. Its text comes from C2, moved down by one row, so
    // "A2*2" becomes "A3*2". Cells with t="s" hold a position in the shared strings, while E3
    // carries its text inline.
    addMember(zip, "xl/worksheets/foglio.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>1500.5</v></c><c r=\"B2\" s=\"2\"><v>0.25</v></c>"
        "<c r=\"C2\"><f t=\"shared\" ref=\"C2:C3\" si=\"0\">A2*2</f><v>3001</v></c></row>"
        "<row r=\"3\"><c r=\"A3\"><v>10</v></c><c r=\"C3\"><f t=\"shared\" si=\"0\"/><v>20</v></c>"
        "<c r=\"D3\"><f>Altro!A1*2</f><v>84</v></c><c r=\"E3\" t=\"inlineStr\"><is><t>in riga</t></is></c></row>"
        "</sheetData></worksheet>");
    addMember(zip, "xl/worksheets/sheet2.xml",
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\"><v>42</v></c></row></sheetData></worksheet>");
    // The archive is written to disk by this call, so the workbook cannot be read before it.
    ASSERT_EQ(zip_close(zip), 0);

    SheetModel sheet;
    ASSERT_TRUE(readWorkbook(sheet, path("altro.xlsx")));
    EXPECT_EQ(sheet.sheetName(), QStringLiteral("Dati"));
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("Voce"));
    EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("Ricavi "));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("1.500,50")) << "builtin format 4 is \"#.##0,00\"";
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("0,25")) << "a percent format shows as general";
    EXPECT_EQ(sheet.cellFormula(3, 3), QStringLiteral("A3*2"));
    EXPECT_EQ(sheet.cellText(3, 3), QStringLiteral("20"));
    EXPECT_EQ(sheet.cellText(3, 4), QStringLiteral("84")) << "a formula the sheet cannot read keeps the stored result";
    EXPECT_EQ(sheet.cellText(3, 5), QStringLiteral("in riga"));
    EXPECT_EQ(sheet.printHeaderText(), QString());
}

// Damaged workbooks are refused whole and leave the sheet as it was; the sound one they were made
// from opens with its values, formulas and formats.
TEST_F(WorkbookFilesTest, ADamagedWorkbookIsRefusedWhole)
{
    SheetModel sound;
    // The sound file must open first; otherwise a reader that refused everything would pass the
    // checks on the damaged ones.
    ASSERT_TRUE(readWorkbook(sound, FixturePath("foglio-sano.xlsx")));
    EXPECT_EQ(sound.cellText(1, 1), QStringLiteral("Descrizione"));
    EXPECT_TRUE(sound.effectiveStyle(1, 1).bold);
    EXPECT_EQ(sound.cellText(2, 2), QStringLiteral("1.234,50"));
    EXPECT_EQ(sound.cellText(3, 1), QStringLiteral("14"));
    EXPECT_EQ(sound.effectiveStyle(3, 3).fillPattern, 1) << "a cell with a format only";

    const char* const damaged[] = {
        "foglio-colonna-oltre.xlsx",       // a column address past the sheet's last column
        "foglio-stringhe-guaste.xlsx",     // a byte of a member changed after its checksum was taken
        "foglio-stili-illeggibili.xlsx",   // styles that do not parse
        "foglio-stili-tagliati.xlsx",      // styles cut inside the cell formats
        "foglio-stringhe-tagliate.xlsx",   // shared strings cut short
    };
    for (const char* name : damaged) {
        SheetModel sheet;
        sheet.setCellText(1, 1, QStringLiteral("prima"));
        EXPECT_FALSE(readWorkbook(sheet, FixturePath(name))) << name;
        EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("prima")) << name;
        // A count of one shows that no cell read before the damage was found has slipped into the
        // sheet.
        EXPECT_EQ(sheet.cells().size(), 1u) << name;
    }
}

// A workbook of ours cut at every length either opens whole or is refused; it never opens in part.
TEST_F(WorkbookFilesTest, AWorkbookCutAnywhereOpensWholeOrNotAtAll)
{
    SheetModel written;
    FillSampleSheet(written);
    ASSERT_TRUE(saveWorkbook(written, path("intero.xlsx")));
    QFile whole(path("intero.xlsx"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Runs from an empty file to one byte short of the whole, so the complete workbook is not
    // among the cases.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QFile cut(path("tagliato.xlsx"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cut.write(bytes.left(length));
        // Closing flushes the bytes to disk; readWorkbook opens the file by its path and would
        // otherwise miss what is still buffered.
        cut.close();
        SheetModel sheet;
        sheet.setCellText(1, 1, QStringLiteral("prima"));
        // Success is allowed for a cut file, but then every cell and setting must match. A refusal
        // must leave the earlier text in place.
        if (readWorkbook(sheet, path("tagliato.xlsx"))) {
            SCOPED_TRACE(length);
            expectEqualSheets(written, sheet);
        } else {
            ASSERT_EQ(sheet.cellText(1, 1), QStringLiteral("prima")) << length;
        }
    }
}

} // namespace
