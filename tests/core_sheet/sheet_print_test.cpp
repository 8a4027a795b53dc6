/*
 * Checks how a sheet is turned into printed pages: the codes in headers and footers, the division
 * into pages, and the fitting of numbers to their cells. layoutSheetPages builds a PageDocument
 * from the model, and most checks read its texts, boxes and rules without printing. One test also
 * writes the document to PDF and reads it back with the external program pdftotext. Sizes set on
 * the sheet are in twentieths of a point.
 */
#include "core/print/PageRenderer.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/SheetPrintLayout.h"
#include "support/WidgetTestApp.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

TEST(SheetHeaderCodes, CodesExpandIntoTheirParts)
{
    // Text before any position code belongs to the centre; &R and &L switch to the right and left
    // parts. A doubled ampersand gives one, &P is page 2 and &N the count of 3. The title does not
    // appear, as no code here asks for it.
    const HeaderParts p = expandHeaderCodes(QStringLiteral("&A && &P/&N&RPag. &P&Lsinistra"), QStringLiteral("Foglio1"),
        QStringLiteral("Titolo"), 2, 3);
    EXPECT_EQ(p.centre, QStringLiteral("Foglio1 & 2/3"));
    EXPECT_EQ(p.right, QStringLiteral("Pag. 2"));
    EXPECT_EQ(p.left, QStringLiteral("sinistra"));
}

// 100 rows in 12 wide columns: in portrait, two bands of columns and, at the default row height,
// rows 1-57 and 58-100 down each band: pages go down first, then across.
class SheetPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet.setSheetName(QStringLiteral("Prova"));
        sheet.setPrintFooterText(QStringLiteral("Pag. &P di &N"));
        // Each text names its own row and column, so finding it on a page tells which cells were
        // placed there.
        for (int row = 1; row <= 100; ++row)
            for (int col = 1; col <= 12; ++col)
                sheet.setCellText(row, col, QStringLiteral("R%1C%2").arg(row).arg(col));
    }

    WidgetTestApp app;
    SheetModel sheet;
};

TEST_F(SheetPrintTest, TheUsedRangeGoesDownThenAcrossWithHeaderAndFooterOnEveryPage)
{
    // 100 rows at 29 to a page need four pages, and 12 columns at 6 to a page need two bands,
    // which makes the eight pages expected below.
    sheet.setRowHeights(1, 100, 250 * 2, false);  // 25 points a row: 29 rows to a page
    sheet.setColumnWidths(1, 12, 1500, false);    // 75 points a column: 6 columns to a page
    sheet.setCellNumber(1, 1, 1234.5);
    sheet.selectRange(1, 1, 1, 1);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    sheet.setSelectionFill(1, 0x00FFFF, -1);
    sheet.setSelectionBorder(-1, 2, 2, 2, 2, 0, -1, 0, 0, 0, 0);
    const PageDocument document = layoutSheetPages(sheet);
    ASSERT_EQ(document.pageCount(), 8);
    // pageText counts pages from 1, while the pages vector starts at 0. The header comes first in
    // the list, then the footer, then the cells.
    const QStringList first = document.pageText(1);
    EXPECT_EQ(first.first(), QStringLiteral("Prova"));
    EXPECT_EQ(first[1], QStringLiteral("Pag. 1 di 8"));
    EXPECT_EQ(first[2], QStringLiteral("1.234,50"));
    EXPECT_TRUE(first.contains(QStringLiteral("R29C6")));
    EXPECT_FALSE(first.contains(QStringLiteral("R30C1")));
    EXPECT_FALSE(first.contains(QStringLiteral("R1C7")));
    EXPECT_TRUE(document.pageText(2).contains(QStringLiteral("R30C1"))) << "the second page goes on down the rows";
    EXPECT_TRUE(document.pageText(5).contains(QStringLiteral("R1C7"))) << "then the next columns from the top";
    EXPECT_EQ(document.pageText(8)[1], QStringLiteral("Pag. 8 di 8"));
    EXPECT_EQ(document.pages[0].boxes.size(), 1u) << "one filled cell";
    // A grid of 29 rows and 6 columns has 30 horizontal and 7 vertical lines; the four borders of
    // A1 come on top.
    EXPECT_GE(document.pages[0].rules.size(), 4u + 30 + 7) << "its four medium borders and the printed grid";
}

TEST_F(SheetPrintTest, AThreePageSheetPrintsItsTextInPdf)
{
    sheet.setLandscapePrinting(true);
    // Twelve columns of 55 points take 660 points, so there is one band and the three pages come
    // from the rows alone.
    sheet.setColumnWidths(1, 12, 1100, false);  // 55 points: all twelve across a landscape page
    sheet.setGridLinesPrinted(false);
    const PageDocument document = layoutSheetPages(sheet);
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_TRUE(document.setup.landscape);
    EXPECT_EQ(document.pageText(3)[1], QStringLiteral("Pag. 3 di 3"));
    EXPECT_TRUE(document.pages[0].rules.empty()) << "no grid when it is not printed";

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("foglio.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, pdf));
    QProcess pdftotext;
    // The program must be installed on the machine that runs the test; if it cannot start,
    // waitForFinished returns false. The closing "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished());
    // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped.
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    // Stops the test here if pages are missing, as the loop below indexes three of them.
    ASSERT_GE(pages.size(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Prova")));
        EXPECT_TRUE(pages[page - 1].contains(QStringLiteral("Pag. %1 di 3").arg(page)));
    }
    EXPECT_TRUE(pages[0].contains(QStringLiteral("R1C1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("R1C12")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("R100C12")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("R100C1")));
}

// A figure too wide for its column prints as "#" across the cell, never with its first digits cut
// off; a text runs on or is cut as on screen.
TEST(SheetPrintFit, ANumberTooWideForItsCellPrintsHashes)
{
    WidgetTestApp app;
    SheetModel sheet;
    sheet.setColumnWidths(1, 2, 600, false);  // 30 points
    sheet.setCellNumber(1, 1, 123456789.25);
    sheet.setCellNumber(2, 1, 12.5);
    sheet.setCellFormula(3, 1, QStringLiteral("A1*10"));
    sheet.setCellText(4, 1, QStringLiteral("Descrizione lunga"));
    // The filled neighbour keeps the long text in A4 from running on into column B. The page text
    // still carries it whole.
    sheet.setCellText(4, 2, QStringLiteral("x"));
    sheet.selectRange(1, 1, 3, 1);
    // Left alignment lets a text run on to the right; the check below shows that a number does not
    // gain this.
    sheet.setSelectionAlignment(Align::Left, false, VAlign::Bottom, 0);
    EXPECT_EQ(sheet.textRunEnd(1, 1, 10), 1) << "a number aligned left still keeps to its cell";

    const QStringList text = layoutSheetPages(sheet).pageText(1);
    EXPECT_TRUE(text.contains(QStringLiteral("12,5")));
    EXPECT_TRUE(text.contains(QStringLiteral("Descrizione lunga")));
    int hashes = 0;
    for (const QString& line : text) {
        // 25 is the end of the figure in A1, so a line containing it would mean that some of its
        // digits were printed.
        EXPECT_FALSE(line.contains(QStringLiteral("25")) && line != QStringLiteral("12,5")) << line.toStdString();
        // Only lines made wholly of hashes count, and at least three are asked for, so that the
        // cell is filled and not just marked.
        if (!line.isEmpty() && line.count(u'#') == line.size()) {
            ++hashes;
            EXPECT_GE(line.size(), 3);
        }
    }
    EXPECT_EQ(hashes, 2) << "the number and the formula's result";
}

} // namespace
