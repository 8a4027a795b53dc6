/*
 * Drives an F1Book1 widget with real key and mouse events and checks that its table view and its
 * sheet stay in step. The fixture shows one book per test, and its typing helper goes through the
 * cell editor, so edits take the same path as a user's. Calls on the sheet count rows and columns
 * from 1, while the view's model counts them from 0. Messages and printing are scripted, so no
 * test waits for an answer.
 */
#include "core/messages/ShowMessage.h"
#include "core/print/PrinterPort.h"
#include "core/sheet/windows/F1Book1.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

class F1Book1Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        book.resize(800, 500);
        book.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
    }

    // Types into the cell as a user does: select it, type, Enter.
    void type(int row, int col, const QString& text)
    {
        // The first character goes to the view, which opens the editor; the rest must go to that
        // editor, found only after it exists.
        book.sheet().setActiveCell(row, col);
        QTest::keyClicks(book.view(), text.left(1));
        QLineEdit* editor = nullptr;
        // Only the visible line edit counts, as others may be among the view's children without
        // being open.
        for (QLineEdit* open : book.view()->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the editor commits through a queued call
    }

    // Members are built in this order and destroyed in reverse: the application must exist before
    // the book, a widget, and the scripted services outlive it.
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    ScriptedPrinter printer;
    F1Book1 book;
};

TEST_F(F1Book1Test, TypingFillsTheCellRaisesSheetChangedAndMovesDown)
{
    QSignalSpy changed(&book, &F1Book1::sheetChanged);
    type(1, 1, QStringLiteral("1.234,5"));
    type(2, 1, QStringLiteral("=A1*2"));
    EXPECT_EQ(book.sheet().cellText(1, 1), QStringLiteral("1.234,5"));
    // The comma is the decimal sign and the point groups thousands: 1234.5 * 2 = 2469.
    EXPECT_EQ(book.sheet().cellValue(2, 1).number, 2469);
    EXPECT_EQ(changed.count(), 2);
    int row = 0, col = 0;
    book.sheet().activeCellPosition(row, col);
    EXPECT_EQ(row, 3) << "Enter moves one row down";
    // Model index (1, 0) is the sheet's cell (2, 1), the formula's result.
    EXPECT_EQ(book.view()->model()->data(book.view()->model()->index(1, 0)).toString(), QStringLiteral("2469"));

    book.sheet().setCellText(5, 5, QStringLiteral("da un report"));
    EXPECT_EQ(changed.count(), 2) << "reports filling the sheet are no user change";

    type(3, 1, QStringLiteral("=SUM(A1;"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La formula non è valida: =SUM(A1;"));
    EXPECT_EQ(book.sheet().cellText(3, 1), QString());
    // The refused formula is back in the cell's editor, to be mended there.
    QCoreApplication::processEvents();
    book.sheet().activeCellPosition(row, col);
    EXPECT_EQ(row, 3);
    // Index (2, 0) is A3, the cell whose formula was refused; its editor is open again there.
    auto* editor = qobject_cast<QLineEdit*>(book.view()->indexWidget(book.view()->model()->index(2, 0)));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("=SUM(A1;"));
    // The added text completes =SUM(A1;A2): 1234.5 + 2469 = 3703.5, shown with a comma.
    QTest::keyClicks(editor, QStringLiteral("A2)"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(book.sheet().cellText(3, 1), QStringLiteral("3703,5"));
}

TEST_F(F1Book1Test, SelectionAndSizesFollowTheSheetBothWays)
{
    book.sheet().selectRange(2, 2, 4, 3);
    const QModelIndexList selected = book.view()->selectionModel()->selectedIndexes();
    // Rows 2 to 4 by columns 2 to 3 are 3 * 2 = 6 cells.
    EXPECT_EQ(selected.size(), 6);
    book.view()->setCurrentIndex(book.view()->model()->index(6, 6));
    // Index (6, 6) is row 7, column 7, hence G7.
    EXPECT_EQ(book.sheet().selectionReference(), QStringLiteral("G7"));

    book.sheet().setColumnWidths(2, 2, 3000, false);
    // Sheet column 2 is header section 1. A width of 3000 gives 200 pixels, 15 units to the pixel,
    // and zoom 200 doubles it to 400.
    EXPECT_EQ(book.view()->horizontalHeader()->sectionSize(1), 200);
    book.sheet().setZoomPercent(200);
    EXPECT_EQ(book.view()->horizontalHeader()->sectionSize(1), 400);
    book.sheet().setGridLinesVisible(false);
    EXPECT_FALSE(book.view()->showGrid());
}

TEST_F(F1Book1Test, ClipboardCommandsCopyCutAndPaste)
{
    QSignalSpy changed(&book, &F1Book1::sheetChanged);
    book.sheet().setCellNumber(1, 1, 2);
    book.sheet().setCellFormula(1, 2, QStringLiteral("A1*3"));
    book.sheet().selectRange(1, 1, 1, 2);
    ASSERT_TRUE(book.copySelectionToClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2\t6\n"));
    book.sheet().setActiveCell(3, 1);
    ASSERT_TRUE(book.pasteFromClipboard());
    // A pasted formula keeps its references relative: moved two rows down, A1*3 becomes A3*3.
    EXPECT_EQ(book.sheet().cellFormula(3, 2), QStringLiteral("A3*3"));
    book.sheet().selectRange(1, 1, 1, 2);
    ASSERT_TRUE(book.cutSelectionToClipboard());
    EXPECT_EQ(book.sheet().cellText(1, 1), QString());
    // Paste and cut raise the signal once each; filling cells from code and copying raise nothing.
    EXPECT_EQ(changed.count(), 2);

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(book.pasteFromClipboard()) << "an empty clipboard changes nothing";
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(F1Book1Test, TheRightButtonRaisesSheetMouseDownAndKeepsTheSelection)
{
    QSignalSpy down(&book, &F1Book1::sheetMouseDown);
    book.sheet().selectRange(1, 1, 3, 3);
    // The click falls with Shift held, which in a plain table view could extend the selection;
    // A1:C3 must survive it.
    QTest::mouseClick(book.view()->viewport(), Qt::RightButton, Qt::ShiftModifier, QPoint(300, 200));
    ASSERT_EQ(down.count(), 1);
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_EQ(book.sheet().selectionReference(), QStringLiteral("A1:C3"));
}

TEST_F(F1Book1Test, PrintingGoesThroughThePrinterDialogAndFilesRoundTrip)
{
    book.sheet().setCellText(1, 1, QStringLiteral("stampa"));
    // No dialog answer is scripted yet, and that counts as a cancel.
    EXPECT_FALSE(book.printWorkbook(true)) << "a cancelled printer dialog prints nothing";
    EXPECT_TRUE(printer.printed.empty());
    printer.dialogAnswers = {true};
    ASSERT_TRUE(book.printWorkbook(true));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.printed[0].pageText(1).contains(QStringLiteral("stampa")));

    QTemporaryDir dir;
    ASSERT_TRUE(book.saveWorkbook(dir.filePath(QStringLiteral("a.xlsx")), 4));
    // A second book reads the file, so the text found can only come from the file and not from the
    // first book's memory.
    F1Book1 other;
    int type = 0;
    ASSERT_TRUE(other.readWorkbook(dir.filePath(QStringLiteral("a.xlsx")), type));
    // The type passed when saving comes back through the reference argument.
    EXPECT_EQ(type, 4);
    EXPECT_EQ(other.sheet().cellText(1, 1), QStringLiteral("stampa"));
    EXPECT_FALSE(other.readWorkbook(dir.filePath(QStringLiteral("manca.xlsx")), type));
}

} // namespace
