/*
 * Drives the print preview window ANTEP with simulated clicks and keys over a document kept by a
 * PrintControl in preview mode. Each test writes its document and then opens the window, which
 * takes its page count and zoom from the control. After a click, the labels, the arrows' values
 * and the control's own page and zoom must agree. What was printed is read from the scripted
 * printer, so a test can tell a window that closed after printing from one that just closed.
 */
#include "core/print/PrintControl.h"
#include "core/print/PrinterPort.h"
#include "core/windows/printing/ANTEP.h"
#include "core/windows/controls/SpinArrows.h"
#include "core/windows/look/Twips.h"
#include "support/ControlReach.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedPrint.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

class AntepTest : public ::testing::Test {
protected:
    // A kept document of `pages` pages, each page's first line naming it.
    void writeDocument(int pages)
    {
        control.setPreviewMode(true);
        control.setDocumentAction(PrintControl::ActionStartDocument);
        for (int page = 1; page <= pages; ++page) {
            // Starting the document already gives page one, so a new page is asked for from the
            // second on; one more would make the count pages + 1.
            if (page > 1)
                control.setDocumentAction(PrintControl::ActionNewPage);
            control.printTextLine(QStringLiteral("pagina ") + QString::number(page));
        }
        control.setDocumentAction(PrintControl::ActionEndDocument);
    }

    ANTEP& open()
    {
        // On a second call the new window is built before the assignment destroys the old one.
        window = std::make_unique<ANTEP>(control);
        window->show();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns something.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // Object names are matched with their case, and the window mixes spellings: command1 and
    // command3, but Command2.
    template <typename T> T* find(const char* name)
    {
        T* found = window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString text(const char* label) { return find<QLabel>(label)->text(); }

    void click(const char* spin, const char* arrow)
    {
        QTest::mouseClick(find<SpinArrows>(spin)->findChild<QToolButton*>(QLatin1String(arrow)), Qt::LeftButton);
    }

    WidgetTestApp app;
    ScriptedPrinter printer;
    PrintControl control;
    // Declared last and so destroyed first, while the control it was built on still exists.
    std::unique_ptr<ANTEP> window;
};

TEST_F(AntepTest, ShowsTheDesignedWindowWithTheCountOfPages)
{
    writeDocument(3);
    control.setPreviewZoom(80);
    ANTEP& w = open();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(text("Label2"), QStringLiteral("Zoom"));
    EXPECT_EQ(text("Label4"), QStringLiteral("Pagina"));
    EXPECT_EQ(text("Label3"), QStringLiteral("80"));
    EXPECT_EQ(text("Label1"), QStringLiteral("1"));
    EXPECT_EQ(text("Label5"), QStringLiteral("1/3"));
    EXPECT_EQ(find<QPushButton>("command1")->text(), QStringLiteral("&Stampa"));
    EXPECT_EQ(find<QPushButton>("Command2")->text(), QStringLiteral("S&tampante"));
    EXPECT_EQ(find<QPushButton>("command3")->text(), QStringLiteral("&Annulla"));
    EXPECT_TRUE(find<QPushButton>("command1")->isDefault());
    // The preview starts 1680 twips from the left and keeps 120 twips free on the other sides. The
    // right margin is converted with the vertical scale, like the top one, so the expected width
    // must use TwipsToPixelsY as well.
    EXPECT_EQ(find<QWidget>("VSPrinter")->geometry(),
        QRect(TwipsToPixelsX(1680), TwipsToPixelsY(120), w.width() - TwipsToPixelsX(1680) - TwipsToPixelsY(120),
            w.height() - 2 * TwipsToPixelsY(120)));
    ExpectInputControlsReachable(&w);
}

TEST_F(AntepTest, AOnePageDocumentShowsOneOfOne)
{
    writeDocument(1);
    open();
    EXPECT_EQ(text("Label5"), QStringLiteral("1/1"));
}

TEST_F(AntepTest, ZoomArrowsStepByFive)
{
    writeDocument(1);
    control.setPreviewZoom(80);
    open();
    // From 80, two steps up give 90 and one step down gives 85.
    click("Spin2", "up");
    click("Spin2", "up");
    EXPECT_EQ(text("Label3"), QStringLiteral("90"));
    EXPECT_EQ(control.previewZoom(), 90);
    click("Spin2", "down");
    EXPECT_EQ(text("Label3"), QStringLiteral("85"));

    // The page drawn grows with the zoom.
    auto* preview = find<QScrollArea>("VSPrinter");
    const int at85 = preview->widget()->width();
    click("Spin2", "up");
    // Width follows zoom in proportion, so going from 85 to 90 multiplies it by 90/85; one pixel
    // is allowed for rounding.
    EXPECT_NEAR(preview->widget()->width(), at85 * 90.0 / 85.0, 1.0);
}

TEST_F(AntepTest, PageArrowsMoveThroughThePagesAndStopAtTheLast)
{
    writeDocument(3);
    open();
    click("Spin", "up");
    EXPECT_EQ(control.previewPageNumber(), 2);
    EXPECT_EQ(text("Label1"), QStringLiteral("2"));
    click("Spin", "up");
    // The third click up finds the preview already on the last page, 3, and must leave it there.
    click("Spin", "up");
    EXPECT_EQ(control.previewPageNumber(), 3);
    EXPECT_EQ(text("Label1"), QStringLiteral("3"));

    // Spin3 jumps to the ends, down to the first page and up to the last. The value held by Spin
    // has to follow, or its next step would start from the page shown before the jump.
    click("Spin3", "down");
    EXPECT_EQ(control.previewPageNumber(), 1);
    EXPECT_EQ(find<SpinArrows>("Spin")->value(), 1);
    EXPECT_EQ(text("Label1"), QStringLiteral("1"));
    click("Spin", "down");
    EXPECT_EQ(control.previewPageNumber(), 1);

    click("Spin3", "up");
    EXPECT_EQ(control.previewPageNumber(), 3);
    EXPECT_EQ(find<SpinArrows>("Spin")->value(), 3);
    EXPECT_EQ(text("Label1"), QStringLiteral("3"));
    EXPECT_EQ(control.document().pageText(control.previewPageNumber()), QStringList{"pagina 3"});
}

TEST_F(AntepTest, EnterPrintsAndClosesEscClosesWithoutPrinting)
{
    writeDocument(2);
    QTest::keyClick(&open(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_TRUE(printer.printed.empty());

    // Return reaches the default button, command1. Both windows share one printer, so a single job
    // at the end shows that Escape sent nothing.
    QTest::keyClick(&open(), Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageCount(), 2);
}

TEST_F(AntepTest, CancelButtonClosesWithoutPrinting)
{
    writeDocument(1);
    open();
    QTest::mouseClick(find<QPushButton>("command3"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(printer.printed.empty());
}

TEST_F(AntepTest, ChoosingAPrinterPrintsOnlyWhenTheDialogIsConfirmed)
{
    writeDocument(1);
    // The answers are used in order: the first dialog is cancelled, the second confirmed.
    printer.dialogAnswers = {false, true};
    open();
    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_TRUE(window->isVisible()) << "a cancelled printer dialog leaves the preview open";
    EXPECT_TRUE(printer.printed.empty());

    QTest::mouseClick(find<QPushButton>("Command2"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.dialogsShown, 2);
}

TEST_F(AntepTest, ThePreviewFollowsTheWindowButNeverShrinksPastItsMargins)
{
    writeDocument(1);
    ANTEP& w = open();
    QWidget* preview = find<QWidget>("VSPrinter");
    const int margin = preview->y();

    w.resize(w.width() + 100, w.height() + 50);
    EXPECT_EQ(preview->width(), w.width() - preview->x() - margin);
    EXPECT_EQ(preview->height(), w.height() - 2 * margin);

    const QSize before = preview->size();
    // At this size the usual sums would be negative, the height for instance 2 * margin - 3 - 2 *
    // margin = -3, so the preview must keep its last size.
    w.resize(preview->x() - 5, 2 * margin - 3);
    // These two checks make sure the window really became that small; a minimum size holding it
    // open would leave the last comparison proving nothing.
    ASSERT_LT(w.height(), 2 * margin);
    ASSERT_LT(w.width(), preview->x() + margin);
    EXPECT_EQ(preview->size(), before);
}

// The preview opens showing the page's whole width at its zoom; a page too wide for the main
// window's area (the screen's, without a main window) makes it fill that area.
TEST_F(AntepTest, OpensWideEnoughForThePageOrFillsTheMainArea)
{
    const struct {
        bool landscape;
        int zoom;
        bool mainWindow;
        bool fillsArea;
    } cases[] = {
        {false, 40, true, false},
        {false, 60, true, false},
        {false, 100, true, true},
        {true, 150, true, true},
        {true, 150, false, true},
    };
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        QMainWindow main;
        main.setCentralWidget(new QMdiArea);
        // Ending 40 pixels above the bottom of the screen makes the main window's area differ from
        // the screen's, so the test can tell which of the two was filled.
        main.setGeometry(screen.adjusted(0, 0, 0, -40));
        if (c.mainWindow) {
            main.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        }
        // The central widget's corner is mapped to screen coordinates because the preview's
        // frameGeometry is measured in them.
        const QRect area = c.mainWindow ? QRect(main.centralWidget()->mapToGlobal(QPoint(0, 0)), main.centralWidget()->size())
                                        : QGuiApplication::primaryScreen()->availableGeometry();
        // The orientation is set before the document is written and the zoom before the window
        // opens, since the opening size is what is tested.
        control.setPageOrientation(c.landscape ? 1 : 0);
        writeDocument(1);
        control.setPreviewZoom(c.zoom);
        ANTEP& w = open();
        const auto* preview = find<QScrollArea>("VSPrinter");
        const std::string where = std::to_string(c.zoom) + (c.landscape ? " landscape" : " portrait");
        EXPECT_GE(w.width(), TwipsToPixelsX(11655)) << where;
        EXPECT_GE(w.height(), TwipsToPixelsY(6690)) << where;
        if (c.fillsArea) {
            EXPECT_EQ(w.frameGeometry(), area) << where;
        } else {
            // A viewport at least as wide as the page means that it can be read without scrolling
            // sideways.
            EXPECT_GE(preview->viewport()->width(), preview->widget()->width()) << where;
            EXPECT_TRUE(screen.contains(w.frameGeometry())) << where;
        }
        // Destroys the preview while this round's main window still exists; main itself goes at
        // the end of the loop body.
        window.reset();
    }
}

} // namespace
