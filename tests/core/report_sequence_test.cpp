/*
 * Runs small made-up reports through ReportSequence and checks what reaches the preview and the
 * printer: page breaks, headings, closing rules, page set-up, outcome, wait pointer and zoom. A
 * report is begun, fed its items and finished; its pages then land as a PageDocument in the
 * scripted preview's `shown` or the scripted printer's `printed`, and the tests read the text back
 * page by page. The settings are globals such as PrintLinesPerPage and ParameterArchive, so a test
 * sets what it needs before its report begins.
 */
#include "core/print/PrintSettings.h"
#include "core/print/PrinterPort.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "core/records/ParameterRecord.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedPrint.h"

#include <QCursor>
#include <QGuiApplication>

#include <deque>

#include <gtest/gtest.h>

namespace {

const QString Rule = QString(40, u'-');

// ReportSequence is given this function and asks it for the heading of each page it breaks to,
// passing the page number. The five lines count towards PrintLinesPerPage and the tests skip them
// with mid(5), so a line added here moves both the expected breaks and the offsets.
QStringList heading(int page)
{
    return {Rule, QStringLiteral("PROVA").leftJustified(30) + QStringLiteral("Pag. ") + QString::number(page),
        QStringLiteral("Azienda di prova"), Rule, QStringLiteral("Codice  Descrizione")};
}

// The number stands in the line twice, padded to six digits and plain: item 15 reads "000015
// Conto 15". An item lost, repeated or out of order therefore shows as a different text.
QString itemLine(int i)
{
    return QString::number(i).rightJustified(6, u'0') + QStringLiteral("  Conto ") + QString::number(i);
}

// A report of `items` one-line items with the preview choice given.
PrintOutcome runReport(int items, bool preview)
{
    ReportSequence report(preview, heading, Rule);
    report.begin();
    for (int i = 1; i <= items; ++i)
        report.printItem({itemLine(i)});
    // Only the totals line is passed; the report adds the closing rule itself, which is why the
    // last page is expected to end with two lines.
    return report.finish({QStringLiteral("Totale conti: ") + QString::number(items)});
}

// PrintLinesPerPage is a global that some tests change to 60, 120 or 1000, so it is put back to 10
// before each test. `app` is declared first, so it is built before the scripted printer and
// preview and destroyed after them.
class ReportSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { PrintLinesPerPage = 10; }

    WidgetTestApp app;
    ScriptedPrinter printer;
    ScriptedPreview preview;
};

TEST_F(ReportSequenceTest, PagesBreakWhereTheLinesPerPageSayWithTheHeadingOnEveryPage)
{
    // 10 lines a page with a 5-line heading: 6 items a page (the break follows the item that makes 11).
    runReport(15, true);

    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the arrow is back once the report is written";
    const PageDocument& document = preview.shown[0];
    ASSERT_EQ(document.pageCount(), 3);
    // The count runs on over the pages, so an item dropped or printed twice at a break makes the
    // comparisons after it fail.
    int item = 1;
    for (int page = 1; page <= 3; ++page) {
        const QStringList text = document.pageText(page);
        EXPECT_EQ(text.mid(0, 5), heading(page)) << "page " << page;
        const int items = page < 3 ? 6 : 3;
        for (int i = 0; i < items; ++i)
            EXPECT_EQ(text[5 + i], itemLine(item++));
        if (page < 3) {
            // A full page is longer than the setting: 5 heading lines, 6 items and the closing
            // rule make 12 lines where PrintLinesPerPage is 10.
            ASSERT_EQ(text.size(), 5 + items + 1);
            EXPECT_EQ(text.last(), Rule) << "closing rule of page " << page;
        } else {
            EXPECT_EQ(text.mid(5 + items), (QStringList{"Totale conti: 15", Rule}));
        }
    }
    EXPECT_TRUE(printer.printed.empty()) << "closed without printing";
}

TEST_F(ReportSequenceTest, AnItemThatFillsThePageExactlyLeavesTheTotalsAloneOnTheNextPage)
{
    // The sixth item brings the page to 5 + 6 = 11 lines, past the 10 allowed, so the break comes
    // even though no seventh item follows.
    runReport(6, true);
    const PageDocument& document = preview.shown.at(0);
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pageText(2).mid(5), (QStringList{"Totale conti: 6", Rule}));
}

// A report that keeps its pages on the paper: whatever the lines per page say, a page ends where
// its paper does, with its closing rule, and the next page carries its heading; an item is not
// split, and the totals stay on one page with their rule.
TEST_F(ReportSequenceTest, APageEndsWhereItsPaperDoesAndTheNextCarriesItsHeading)
{
    // The line count can't cause a break here: 200 items of three lines, the blank one included,
    // are 600 lines, well under 1000. The breaks seen come from the height of the paper.
    PrintLinesPerPage = 1000;
    PrintFontSize = 10;
    const QStringList totals(10, QStringLiteral("Totale"));
    ReportSequence report(true, heading, Rule);
    report.keepPagesOnThePaper();
    report.begin();
    QStringList body;
    for (int i = 1; i <= 200; ++i) {
        report.printUncountedLine(QString());
        // Both lines of the item are the same, so the check below can tell a whole item from one
        // cut in two by comparing neighbours.
        report.printItem({itemLine(i), itemLine(i)});
        body += QStringList{QString(), itemLine(i), itemLine(i)};
    }
    report.finish(totals);

    const PageDocument& document = preview.shown.at(0);
    ASSERT_GE(document.pageCount(), 5);
    QStringList printed;
    for (int page = 1; page <= document.pageCount(); ++page) {
        QStringList text = document.pageText(page);
        ASSERT_EQ(text.mid(0, 5), heading(page)) << "page " << page;
        ASSERT_EQ(text.last(), Rule) << "page " << page;
        // Drops the 5 heading lines and the closing rule, 6 lines in all, leaving the items and,
        // on the last page, the ten totals.
        text = text.mid(5, text.size() - 6);
        if (page == document.pageCount()) {
            ASSERT_EQ(text.mid(text.size() - 10), totals);
            text = text.mid(0, text.size() - 10);
        }
        for (qsizetype line = 0; line < text.size(); ++line) {
            if (text[line].isEmpty())
                continue;
            // value() gives an empty string past the end of the list, so a first half left at the
            // foot of a page fails the comparison instead of reading out of range.
            EXPECT_EQ(text.value(line + 1), text[line]) << "an item split on page " << page;
            ++line;
        }
        printed += text;
    }
    EXPECT_EQ(printed, body);
}

TEST_F(ReportSequenceTest, SetUpComesFromThePrintSettings)
{
    PrintTopMarginText = QStringLiteral("20mm");
    PrintLeftMarginText = QStringLiteral("15mm");
    PrintFontName = QStringLiteral("Courier New");
    PrintFontSize = 12;
    ParameterArchive.Read.PrintOrientation = 1;
    ReportSequence report(true, heading, Rule);
    report.begin();
    // The pointer is looked at between begin() and finish(), the span in which it must be the wait
    // pointer; finish() takes it away again.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    report.finish({});

    const PageDocument& document = preview.shown.at(0);
    EXPECT_TRUE(document.setup.landscape);
    // Margins are typed in millimetres and kept in points, 72 to the inch of 25.4 mm: 20mm becomes
    // about 56.69 points.
    EXPECT_NEAR(document.setup.topMargin, 20 * 72 / 25.4, 1e-9);
    EXPECT_NEAR(document.setup.leftMargin, 15 * 72 / 25.4, 1e-9);
    const PageLine& first = document.pages[0].lines[0];
    EXPECT_EQ(document.fonts[first.font], (PrintFont{"Courier New", 12, false}));
}

TEST_F(ReportSequenceTest, PreviewThenPrintSendsTheKeptDocumentToThePrinter)
{
    preview.printAnswers = {true};
    runReport(3, true);
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1), preview.shown[0].pageText(1));
}

TEST_F(ReportSequenceTest, WithoutPreviewThePagesGoStraightToThePrinterAndTheControlStays)
{
    runReport(15, false);
    EXPECT_TRUE(preview.shown.empty());
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageCount(), 3);
    EXPECT_FALSE(ReportPrintControl().previewMode());
}

TEST_F(ReportSequenceTest, TheReportLearnsWhetherItsPagesReachedThePrinter)
{
    const struct {
        const char* what;
        bool preview;
        std::deque<bool> printFromPreview;
        bool printerFails;
        PrintOutcome outcome;
    } cases[] = {
        {"straight to the printer", false, {}, false, PrintOutcome::Printed},
        {"straight to a printer that fails", false, {}, true, PrintOutcome::NotPrinted},
        {"printed from the preview", true, {true}, false, PrintOutcome::Printed},
        {"printed from the preview on a printer that fails", true, {true}, true, PrintOutcome::NotPrinted},
        {"the preview closed", true, {false}, false, PrintOutcome::NotPrinted},
    };
    for (const auto& c : cases) {
        // The cases share one printer and one preview, so answers, failure flag and printed
        // documents are set again for each; otherwise a document printed by one case would be
        // counted in the next.
        preview.printAnswers = c.printFromPreview;
        printer.failNextPrint = c.printerFails;
        printer.printed.clear();
        EXPECT_EQ(runReport(3, c.preview), c.outcome) << c.what;
        EXPECT_EQ(printer.printed.size(), c.outcome == PrintOutcome::Printed ? 1u : 0u) << c.what;
        EXPECT_FALSE(printer.failNextPrint) << c.what << ": a failure is for one print only";
    }
}

TEST_F(ReportSequenceTest, APageOfItsOwnStartsWithTheHeadingGivenAndCountsItsLines)
{
    ReportSequence report(true, heading, Rule);
    report.begin();
    report.printItem({itemLine(1)});
    report.startPage({Rule, QStringLiteral("TOTALI")});
    // The two lines of the heading given are already counted and the page number has moved on,
    // before any line is printed on the new page.
    EXPECT_EQ(report.pageNumber(), 2);
    EXPECT_EQ(report.lineCount(), 2);
    report.printLine(QStringLiteral("Totale conti: 1"));
    report.finish({});

    const PageDocument& document = preview.shown.at(0);
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pageText(1).mid(5), (QStringList{itemLine(1)})) << "no closing rule before a page of its own";
    EXPECT_EQ(document.pageText(2), (QStringList{Rule, "TOTALI", "Totale conti: 1", Rule}));
}

TEST_F(ReportSequenceTest, LinesPastTheBottomOfThePaperAreToldApartFromThePagesTheReportStarted)
{
    for (const int linesPerPage : {60, 120}) {
        PrintLinesPerPage = linesPerPage;
        ReportSequence report(true, heading, Rule);
        report.begin();
        for (int i = 1; i <= 150; ++i)
            report.printItem({itemLine(i)});
        // The pages are closed with end() and sent with output(), so the spill can be asked about
        // in between. At 60 lines a page, 5 + 56 = 61 lines and the rule still fit the paper; at
        // 120 they don't.
        report.end({});
        // A4 at 10 points holds some 70 lines: 120 a page run past the paper's bottom.
        EXPECT_EQ(report.linesSpilledOverPages(), linesPerPage == 120) << linesPerPage << " lines a page";
        report.output();
    }
}

TEST_F(ReportSequenceTest, AReportThatStopsHalfWayLeavesNeitherThePreviewModeNorTheWaitPointer)
{
    {
        // The inner block destroys the report without finish() having been called, so whatever
        // puts the pointer back must happen in its destructor, before the check that follows the
        // block.
        ReportSequence stopped(true, heading, Rule);
        stopped.begin();
        stopped.printItem({itemLine(1)});
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // Had the abandoned report left preview mode on, this direct print would turn up in `shown`
    // instead of at the printer.
    runReport(3, false);
    EXPECT_TRUE(preview.shown.empty());
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1).mid(5, 3), (QStringList{itemLine(1), itemLine(2), itemLine(3)}));
}

TEST_F(ReportSequenceTest, TheControlKeepsItsZoomUntilThePreviewHasBeenClosed)
{
    // The setting is read when the control loads, not at each call. So 80 is loaded, 120 set by
    // hand outlives a direct print although the setting now says 60, and 60 comes in only after a
    // preview has closed. A text that is no number, "grande", gives 100.
    ParameterArchive.Read.PreviewZoomSetting = QStringLiteral("80");
    EXPECT_EQ(ReportPrintControl().previewZoom(), 80);
    ReportPrintControl().setPreviewZoom(120);
    runReport(2, false);
    ParameterArchive.Read.PreviewZoomSetting = QStringLiteral("60");
    EXPECT_EQ(ReportPrintControl().previewZoom(), 120) << "a direct print reuses the hidden window";

    runReport(2, true);
    EXPECT_EQ(ReportPrintControl().previewZoom(), 60) << "after the preview closed the window loads anew";

    ParameterArchive.Read.PreviewZoomSetting = QStringLiteral("grande");
    runReport(2, true);
    EXPECT_EQ(ReportPrintControl().previewZoom(), 100);
}

} // namespace
