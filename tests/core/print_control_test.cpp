/*
 * Drives a print control through its document actions and checks the composed pages, in points,
 * and what reaches the printer. Text lines and pictures go into the document opened by the start
 * action; margins and orientation are read from the setup that start gives it, and fonts apply
 * line by line. The end action closes the document, which is then printed at once or, in preview
 * mode, kept until a print action asks for it. A scripted printer stands in for the real one and
 * records the documents it receives.
 */
#include "core/print/PrintControl.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrinterPort.h"
#include "support/WidgetTestApp.h"
#include "support/PageGeometry.h"
#include "support/ScriptedPrint.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Margins are given in millimetres but the document holds points, 72 to the inch of 25.4 mm: 20 mm
// come to about 56.69 points.
constexpr double PointsPerMm = 72.0 / 25.4;

// googletest builds a new fixture for each test, so margins, fonts and preview mode never carry
// over. Members are built in this order and destroyed in reverse: the application and the printer
// are there before the control and outlive it.
class PrintControlTest : public ::testing::Test {
protected:
    WidgetTestApp app;
    ScriptedPrinter printer;
    PrintControl control;
};

TEST_F(PrintControlTest, DocumentActionsComposePagesThatReadBackLineByLine)
{
    // The spy counts only the signals sent after it is connected, so it comes before the first
    // action.
    QSignalSpy ended(&control, &PrintControl::documentEnded);
    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.printTextLine(QStringLiteral("uno"));
    control.printTextLine(QString());
    control.printTextLine(QStringLiteral("  due    3,00"));
    control.setDocumentAction(PrintControl::ActionNewPage);
    control.printTextLine(QStringLiteral("tre"));
    EXPECT_EQ(ended.count(), 0);
    control.setDocumentAction(PrintControl::ActionEndDocument);

    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(control.documentOpen());
    ASSERT_EQ(control.documentPageCount(), 2);
    // Page numbers start at 1, while the pages vector used below starts at 0. The null string
    // printed as the second line compares equal to "" here, and a page past the end reads as an
    // empty list.
    EXPECT_EQ(control.document().pageText(1), (QStringList{"uno", "", "  due    3,00"}));
    EXPECT_EQ(control.document().pageText(2), QStringList{"tre"});
    EXPECT_TRUE(control.document().pageText(3).isEmpty());
    EXPECT_TRUE(printer.printed.empty()) << "a previewed document waits for the user";

    // Lines go down the page one line spacing apart, blank lines included.
    const auto& lines = control.document().pages[0].lines;
    // This check keeps the next one meaningful: if all the baselines were equal, both differences
    // would be 0 and would match.
    EXPECT_GT(lines[1].baseline, lines[0].baseline);
    EXPECT_NEAR(lines[2].baseline - lines[1].baseline, lines[1].baseline - lines[0].baseline, 1e-9);
}

TEST_F(PrintControlTest, AnEmptyDocumentHasOnePageAndANewDocumentReplacesTheOldOne)
{
    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    EXPECT_EQ(control.documentPageCount(), 1);

    // The second start comes with no clearing in between. Page 1 must then hold exactly one line,
    // which shows that nothing is appended to the earlier document.
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.printTextLine(QStringLiteral("nuovo"));
    control.setDocumentAction(PrintControl::ActionEndDocument);
    EXPECT_EQ(control.document().pageText(1), QStringList{"nuovo"});
}

TEST_F(PrintControlTest, MarginsAreMillimetresAndOtherTextsKeepThePreviousMargin)
{
    struct Case {
        QString text;
        double expectedMm;
    };
    // The order matters, because a refused text is expected to leave the last accepted value. 7.5
    // comes from the third case and holds through the rest: no number, empty, negative, and a
    // number without its unit. Case, surrounding blanks and a decimal comma are accepted.
    const Case cases[] = {
        {"20mm", 20}, {"15MM", 15}, {" 7,5 mm ", 7.5}, {"abc", 7.5}, {"", 7.5}, {"-3mm", 7.5}, {"12", 7.5},
    };
    for (const Case& c : cases) {
        control.setTopMarginText(c.text);
        control.setLeftMarginText(c.text);
        // The margins are read from the setup of a started document, so each case starts one; the
        // previous one is still open and is simply replaced.
        control.setDocumentAction(PrintControl::ActionStartDocument);
        EXPECT_NEAR(control.document().setup.topMargin, c.expectedMm * PointsPerMm, 1e-9) << c.text.toStdString();
        EXPECT_NEAR(control.document().setup.leftMargin, c.expectedMm * PointsPerMm, 1e-9) << c.text.toStdString();
    }
    control.printTextLine(QStringLiteral("x"));
    const PageLine& line = control.document().pages[0].lines[0];
    // The line starts exactly on the left margin, about 21.26 points, but its baseline lies below
    // the top margin because the height of the letters comes in between.
    EXPECT_NEAR(line.x, 7.5 * PointsPerMm, 1e-9);
    EXPECT_GT(line.baseline, 7.5 * PointsPerMm);
}

TEST_F(PrintControlTest, OrientationIsTakenWhenTheDocumentStarts)
{
    control.setPageOrientation(1);
    // 7 is not an orientation and is ignored, so the landscape chosen by 1 still stands at the
    // start.
    control.setPageOrientation(7);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    EXPECT_TRUE(control.document().setup.landscape);
    EXPECT_GT(control.document().setup.width(), control.document().setup.height());

    control.setPageOrientation(0);
    EXPECT_TRUE(control.document().setup.landscape) << "the running document keeps its paper";
}

TEST_F(PrintControlTest, LinesThatNoLongerFitOnThePaperContinueOnANewPage)
{
    control.setTopMarginText(QStringLiteral("20mm"));
    control.setDocumentAction(PrintControl::ActionStartDocument);
    // 200 lines at 24 points need about 4800 points even with no extra spacing, so they cannot
    // share one page.
    control.setDocumentFontSize(24);
    for (int i = 0; i < 200; ++i)
        control.printTextLine(QString::number(i));
    control.setDocumentAction(PrintControl::ActionEndDocument);

    const PageDocument& document = control.document();
    ASSERT_GT(document.pageCount(), 1);
    QStringList all;
    for (int page = 1; page <= document.pageCount(); ++page) {
        all << document.pageText(page);
        for (const PageLine& line : document.pages[page - 1].lines)
            EXPECT_LT(line.baseline, document.setup.height() - document.setup.bottomMargin);
        // Every page starts its text at the same height as the first, so a page opened by overflow
        // observes the top margin too.
        EXPECT_NEAR(document.pages[page - 1].lines.front().baseline, document.pages[0].lines.front().baseline, 1e-9);
    }
    // This one is an ASSERT because the loop below indexes up to 199 and must not run on a shorter
    // list.
    ASSERT_EQ(all.size(), 200);
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(all[i], QString::number(i));
}

TEST_F(PrintControlTest, FontChangesApplyToTheLinesThatFollow)
{
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.setDocumentFontName(QStringLiteral("Courier New"));
    control.setDocumentFontSize(10);
    control.printTextLine(QStringLiteral("a"));
    control.printTextLine(QStringLiteral("b"));
    control.setDocumentFontBold(true);
    control.setDocumentFontSize(20);
    control.printTextLine(QStringLiteral("c"));
    control.printTextLine(QStringLiteral("d"));
    control.setDocumentFontBold(false);
    control.setDocumentFontSize(10);
    control.printTextLine(QStringLiteral("e"));

    const PageDocument& document = control.document();
    const auto& lines = document.pages[0].lines;
    // A line holds an index into the document's fonts, not a font. Going to 20 bold and back to 10
    // plain must find the first entry again.
    EXPECT_EQ(lines[0].font, lines[4].font) << "the same font is one entry";
    const PrintFont& heading = document.fonts[lines[2].font];
    EXPECT_EQ(heading, (PrintFont{"Courier New", 20, true}));
    // Each spacing is taken between two lines of the same font, a to b and c to d; from b to c two
    // sizes would mix.
    const double small = lines[1].baseline - lines[0].baseline;
    const double large = lines[3].baseline - lines[2].baseline;
    EXPECT_NEAR(large, 2 * small, 0.5);
}

// A line wider than the room between the margins would run off the paper: at the end of the
// document the fonts of all its lines shrink by one factor, just enough for the widest line, and
// every line keeps its place down the page. Where the lines fit, the fonts stay as chosen.
TEST_F(PrintControlTest, ALineWiderThanTheMarginsShrinksTheFontsOfAllLinesByOneFactor)
{
    // Courier New characters are about 0.6 of the point size wide, so 99 of them at 10 points take
    // about 594 points: too wide between the portrait margins, but not across a landscape page.
    const QString rule(99, u'-');
    // Leaves the document open, so that the caller can look at the lines before the end action
    // fits the fonts.
    const auto print = [&](int orientation) {
        control.setLeftMarginText(QStringLiteral("10mm"));
        control.setPageOrientation(orientation);
        control.setPreviewMode(true);
        control.setDocumentAction(PrintControl::ActionStartDocument);
        control.setDocumentFontName(QStringLiteral("Courier New"));
        control.setDocumentFontSize(10);
        control.printTextLine(QStringLiteral("Titolo"));
        control.setDocumentFontBold(true);
        control.setDocumentFontSize(12);
        control.printTextLine(QStringLiteral("Intestazione"));
        control.setDocumentFontBold(false);
        control.setDocumentFontSize(10);
        control.printTextLine(rule);
        control.printTextLine(QString());
    };
    print(0);
    // The baselines are copied as values before the end action, since the document itself is
    // changed by the shrinking.
    std::vector<double> baselines;
    for (const PageLine& line : control.document().pages[0].lines)
        baselines.push_back(line.baseline);
    control.setDocumentAction(PrintControl::ActionEndDocument);

    const PageDocument& document = control.document();
    const auto& lines = document.pages[0].lines;
    // The first line was set at 10 points, so its final size gives the factor: at 9.5 points it
    // would be 0.95, and the 12-point heading would have to be 11.4.
    const double factor = document.fonts[lines[0].font].pointSize / 10;
    EXPECT_LT(factor, 1);
    EXPECT_NEAR(document.fonts[lines[1].font].pointSize, 12 * factor, 0.02);
    EXPECT_TRUE(document.fonts[lines[1].font].bold);
    // The title would fit by itself, yet it shrinks together with the rule and goes on sharing its
    // font.
    EXPECT_EQ(document.fonts[lines[2].font], document.fonts[lines[0].font]);
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].baseline, baselines[i]);
    // The two checks hold the widest line from both sides: not past the right margin, and short of
    // it by less than 2% of the text width.
    EXPECT_LE(WidestLineEdge(document), RightMarginEdge(document) + 1e-9);
    EXPECT_GT(WidestLineEdge(document), RightMarginEdge(document) - 0.02 * document.setup.textWidth())
        << "no smaller than needed";
    EXPECT_EQ(document.pageText(1), (QStringList{"Titolo", "Intestazione", rule, ""}));

    // Across a landscape page the same lines fit as they are.
    print(1);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    // The lines are fetched again because the second document has replaced the one that the
    // earlier references were taken from.
    const auto& wide = control.document().pages[0].lines;
    EXPECT_EQ(control.document().fonts[wide[0].font], (PrintFont{"Courier New", 10}));
    EXPECT_EQ(control.document().fonts[wide[1].font], (PrintFont{"Courier New", 12, true}));
}

TEST_F(PrintControlTest, EndingADocumentOutsidePreviewPrintsItOnce)
{
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.printTextLine(QStringLiteral("subito"));
    control.setDocumentAction(PrintControl::ActionEndDocument);
    // Preview mode was not set, so the first end action prints. The second finds no open document
    // and must not print again.
    control.setDocumentAction(PrintControl::ActionEndDocument);

    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1), QStringList{"subito"});
}

TEST_F(PrintControlTest, AKeptDocumentIsPrintedOnlyWhenAskedAndOnlyOnceEnded)
{
    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.printTextLine(QStringLiteral("tenuto"));
    control.setDocumentAction(PrintControl::ActionPrintDocument);
    EXPECT_TRUE(printer.printed.empty()) << "an open document is not printed";
    control.setDocumentAction(PrintControl::ActionEndDocument);
    // The print action given while the document was open is dropped, not held back until the end.
    EXPECT_TRUE(printer.printed.empty());

    control.setDocumentAction(PrintControl::ActionPrintDocument);
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1), QStringList{"tenuto"});
}

TEST_F(PrintControlTest, ThePrinterDialogAnswerComesFromThePrinterPort)
{
    // Each dialog takes the next answer from the queue. The third finds it empty and counts as
    // cancelled, but is still counted as shown.
    printer.dialogAnswers = {false, true};
    EXPECT_FALSE(control.choosePrinterDialog());
    EXPECT_TRUE(control.choosePrinterDialog());
    EXPECT_FALSE(control.choosePrinterDialog()) << "nothing queued: cancelled";
    EXPECT_EQ(printer.dialogsShown, 3);
}

// A picture keeps its size at the resolution it carries, its corner where the caller puts it (twips
// from the paper's corner); one larger than the room left on the paper shrinks to fit it, keeping its
// proportions; the printed page shows its pixels there.
TEST_F(PrintControlTest, PicturesLieAtTheirPlaceInTheirNaturalSizeAndReachThePrinter)
{
    // 100 dots to the inch are 100 / 0.0254 dots to the metre, rounded to the whole number that
    // QImage stores. The 100 by 50 picture is thus 1 by 0.5 inch, or 72 by 36 points.
    constexpr int DotsPerMetreAt100Dpi = 3937;
    QImage picture(100, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setDotsPerMeterX(DotsPerMetreAt100Dpi);
    picture.setDotsPerMeterY(DotsPerMetreAt100Dpi);
    // At 100 dots to the inch this is 20 by 40 inches, 1440 by 2880 points, so it has to shrink.
    QImage poster(2000, 4000, QImage::Format_RGB32);
    poster.setDotsPerMeterX(DotsPerMetreAt100Dpi);
    poster.setDotsPerMeterY(DotsPerMetreAt100Dpi);

    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.placePicture(picture, 50, 50);
    control.setDocumentAction(PrintControl::ActionNewPage);
    // A twip is a twentieth of a point: 1440 twips are 72 points, and the 50 above are 2.5.
    control.placePicture(poster, 1440, 0);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    control.setDocumentAction(PrintControl::ActionPrintAll);

    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    ASSERT_EQ(document.pages[0].pictures.size(), 1u);
    const QRectF placed = document.pages[0].pictures[0].rect;
    EXPECT_NEAR(placed.left(), 2.5, 1e-9);
    EXPECT_NEAR(placed.top(), 2.5, 1e-9);
    EXPECT_NEAR(placed.width(), 72, 0.01);
    EXPECT_NEAR(placed.height(), 36, 0.01);
    EXPECT_EQ(document.pictures[std::size_t(document.pages[0].pictures[0].picture)], picture);

    const QRectF shrunk = document.pages[1].pictures[0].rect;
    // The corner stays where it was put. The height is what limits the size, so the picture
    // reaches the bottom of the paper and its width stays half its height.
    EXPECT_NEAR(shrunk.left(), 72, 1e-9);
    EXPECT_NEAR(shrunk.bottom(), PageSetup::PaperHeight, 0.01);
    EXPECT_NEAR(shrunk.width() * 2, shrunk.height(), 0.01);

    QImage sheet(600, 850, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    sheet.setDotsPerMeterX(2835);  // 72 dots to the inch: a dot a point
    sheet.setDotsPerMeterY(2835);
    QPainter painter(&sheet);
    PaintPage(painter, document, 1);
    painter.end();
    // With a pixel to the point, the picture covers 2.5 to 74.5 across and 2.5 to 38.5 down: x 40
    // falls inside it and x 80 just to its right.
    EXPECT_EQ(sheet.pixelColor(40, 20), QColor(Qt::red));
    EXPECT_EQ(sheet.pixelColor(80, 20), QColor(Qt::white));
}

TEST_F(PrintControlTest, ZoomAndPageShownStayWithinTheirBounds)
{
    QSignalSpy zoomed(&control, &PrintControl::zoomChanged);
    control.setPreviewZoom(85);
    EXPECT_EQ(control.previewZoom(), 85);
    control.setPreviewZoom(0);
    EXPECT_EQ(control.previewZoom(), PrintControl::MinimumZoom);
    control.setPreviewZoom(10000);
    EXPECT_EQ(control.previewZoom(), PrintControl::MaximumZoom);
    // Values pulled back to a bound are signalled as well, once for each of the three changes.
    EXPECT_EQ(zoomed.count(), 3);

    control.setPreviewMode(true);
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.setDocumentAction(PrintControl::ActionNewPage);
    control.setDocumentAction(PrintControl::ActionNewPage);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    // One start and two new-page actions give three pages, though none holds a line. Page 9 is
    // then pulled back to 3, and -1 up to 1.
    EXPECT_EQ(control.previewPageLimit(), 3);
    control.setPreviewPageNumber(2);
    EXPECT_EQ(control.previewPageNumber(), 2);
    control.setPreviewPageNumber(9);
    EXPECT_EQ(control.previewPageNumber(), 3);
    control.setPreviewPageNumber(-1);
    EXPECT_EQ(control.previewPageNumber(), 1);
}

} // namespace
