/*
 * Tests the Foglio window from outside: toolbar clicks, typing, the name box and closing, with the
 * effects read from the sheet, the window's own flags and the scripted services. The fixture puts
 * the window in an MDI area, because closing goes through the subwindow frame and can be refused
 * there. A test queues the answers to messages and dialogs before the action that asks for them,
 * then reads what was recorded. Edits typed by the user mark the sheet as changed, while calls
 * made straight on the sheet model do not, so tests choose between the two on purpose.
 */
#include "core/RunValues.h"
#include "core/SearchTexts.h"
#include "core/records/ParameterRecord.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "core/windows/frame/WindowHooks.h"
#include "support/ControlReach.h"
#include "support/ScriptedLauncher.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace sheet;

namespace {

// The spreadsheet window as a child window of a main window's area, active, with every dialog,
// message, print and program start scripted.
class FoglioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old value is kept for TearDown, since the environment belongs to the whole process
        // and would reach later tests.
        previousHome = qgetenv("HOME");
        // The home folder becomes a temporary one before the window is made, so the folder
        // proposed by the first save is known and the real home is left alone.
        qputenv("HOME", home.path().toUtf8());
        area = new QMdiArea(&main);
        main.resize(900, 700);
        area->resize(900, 700);
        window = new Foglio;
        // An accepted close then deletes the window, which is how tests tell a close that went
        // through from one that was refused.
        window->setAttribute(Qt::WA_DeleteOnClose);
        frame = area->addSubWindow(window);
        main.show();
        frame->show();
        main.activateWindow();
        // Without an active window there is no focus widget, and the key events below would have
        // no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        // The controls are found by object name; renaming one in the window breaks these lookups.
        book = window->findChild<F1Book1*>(QStringLiteral("F1Book1"));
        nameBox = window->findChild<QLineEdit*>(QStringLiteral("TEXT1"));
        ASSERT_NE(book, nullptr);
        ASSERT_NE(nameBox, nullptr);
    }

    void TearDown() override { qputenv("HOME", previousHome); }

    SheetModel& sheet() { return book->sheet(); }

    void click(const QString& name)
    {
        // A failed ASSERT leaves only this helper and not the calling test, so the name is printed
        // to show which button was wanted.
        auto* button = window->findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        ASSERT_TRUE(button->isVisible()) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Types into the cell as a user does: select it, type, Enter.
    void type(int row, int col, const QString& text)
    {
        sheet().setActiveCell(row, col);
        book->view()->setFocus();
        // The focus widget is asked for again at each character: the first one reaches the view
        // and opens the editor, and the following ones must land in that editor.
        for (QChar c : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor commits through a queued call, so the cell holds the text only after posted
        // events are delivered.
        QCoreApplication::sendPostedEvents();
    }

    // The name box left for the sheet, as the Tab key leaves it.
    void rename(const QString& name)
    {
        // Setting the text does not rename the sheet; moving the focus out of the box does, so the
        // three steps must keep this order.
        nameBox->setFocus();
        nameBox->setText(name);
        book->setFocus();
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto& shown : messages.shown)
            texts << shown.text;
        return texts;
    }

    // Declaration order matters. The application comes first, and the main window after the
    // scripted services, so on destruction the main window and the child windows it still owns go
    // before the services they may call.
    WidgetTestApp app;
    TempDataDir dir;
    QTemporaryDir home;
    QByteArray previousHome;
    ScriptedMessagePresenter messages;
    ScriptedSystemDialogs dialogs;
    ScriptedPrinter printer;
    ScriptedLauncher launcher;
    QWidget main;
    // These pointers own nothing. Once a close is accepted the window, its book and its name box
    // are gone, so tests that close it watch a QPointer and stop using these.
    QMdiArea* area = nullptr;
    Foglio* window = nullptr;
    QMdiSubWindow* frame = nullptr;
    F1Book1* book = nullptr;
    QLineEdit* nameBox = nullptr;
};

TEST_F(FoglioTest, ANewWindowShowsAnEmptySheetNamedFoglio1AtZoom100AndClosesWithoutAQuestion)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Foglio elettronico"));
    auto* zoom = window->findChild<QComboBox*>(QStringLiteral("Combo1"));
    ASSERT_NE(zoom, nullptr);
    QStringList zooms;
    for (int i = 0; i < zoom->count(); ++i)
        zooms << zoom->itemText(i);
    // The list is compared as one string, so a missing, extra or reordered zoom step fails the
    // test.
    EXPECT_EQ(zooms.join(u' '), QStringLiteral("25 50 60 70 80 90 100 150 200 300 400"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100"));
    EXPECT_EQ(sheet().zoomPercent(), 100);
    EXPECT_EQ(nameBox->text(), QStringLiteral("Foglio1"));
    EXPECT_EQ(nameBox->toolTip(), QStringLiteral("Nome del foglio"));
    EXPECT_EQ(sheet().sheetName(), QStringLiteral("Foglio1"));
    EXPECT_EQ(sheet().workbookTitle(), QStringLiteral("Foglio1"));
    EXPECT_EQ(sheet().sheetFontName().toLower(), QStringLiteral("arial"));
    EXPECT_EQ(sheet().sheetFontSize(), 10);
    EXPECT_EQ(sheet().printHeaderText(), QStringLiteral("&A"));
    EXPECT_EQ(sheet().printFooterText(), QStringLiteral("Pag. &P"));
    EXPECT_TRUE(sheet().gridLinesVisible());
    EXPECT_TRUE(book->view()->showGrid());
    EXPECT_FALSE(window->findChild<QFrame*>(QStringLiteral("Frame1"))->isVisible());
    // The window keeps these flags as integers, 1 for on and 0 for off; the tests below follow
    // them through the commands.
    EXPECT_EQ(window->GridShown, 1);
    EXPECT_EQ(window->BorderPanelShown, 0);
    EXPECT_EQ(window->SheetModified, 0);

    // The toolbar's buttons in order, with their tips.
    QStringList buttons;
    for (QToolButton* button : window->findChild<QToolBar*>(QStringLiteral("Toolbar1"))->findChildren<QToolButton*>()) {
        // Only names starting with p belong to the numbered commands; other tool buttons the bar
        // may hold are left out. There are 18 of them, since the numbers skip p18.
        if (button->objectName().startsWith(u'p'))
            buttons << button->objectName() + u'=' + button->toolTip();
    }
    EXPECT_EQ(buttons.join(u','),
              QStringLiteral("p1=Nuovo,p2=Apri,p3=Salva,p4=Stampa,p5=Taglia,p6=Copia,p7=Incolla,p8=Ordina,p9=Ordina,"
                             "p10=Font,p11=Colore sfondo,p12=Allinea a sinistra,p13=Centra,p14=Allinea a destra,"
                             "p15=Centra fra le celle,p16=Griglia,p17=Bordi,p19=Excel"));

    // The sheet lies 960 twips from the top, as wide as the window and 1000 twips less high.
    EXPECT_EQ(book->geometry(), QRect(0, TwipsToPixelsY(960), window->width(), window->height() - TwipsToPixelsY(1000)));
    // Growing the frame resizes the window inside it, and the same formula must hold again with
    // the new width and height.
    frame->resize(frame->width() + 100, frame->height() + 60);
    EXPECT_EQ(book->geometry(), QRect(0, TwipsToPixelsY(960), window->width(), window->height() - TwipsToPixelsY(1000)));

    QPointer<Foglio> open = window;
    frame->close();
    // Deletion on close is only posted. Outside an event loop a deferred delete has to be asked
    // for by its event type, or the pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(open.isNull());
}

TEST_F(FoglioTest, EveryButtonAndFieldTakesAClickAtItsCentreWithTheBorderPanelShown)
{
    // The border panel is hidden at first, so it has to be opened for its buttons to be checked
    // too.
    click(QStringLiteral("p17"));
    ExpectInputControlsReachable(window);
    // 18 toolbar commands, 12 border buttons, and the name box with the zoom list. It is a lower
    // bound, so that a search finding too few controls cannot pass unnoticed.
    EXPECT_GE(InputControls(window).size(), 18 + 12 + 2);
}

TEST_F(FoglioTest, NuovoOnAChangedSheetAsksWithNoFirstAndOnlyYesEmptiesIt)
{
    type(1, 1, QStringLiteral("Interessi"));
    EXPECT_EQ(window->SheetModified, 1);

    // 7 answers No and 6 answers Yes.
    messages.queueAnswer(7);
    click(QStringLiteral("p1"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Cancellare il foglio Foglio1"));
    EXPECT_EQ(messages.shown[0].style, 292);
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_EQ(sheet().cellText(1, 1), QStringLiteral("Interessi"));

    messages.queueAnswer(6);
    click(QStringLiteral("p1"));
    EXPECT_EQ(sheet().cellText(1, 1), QString());
    // The box is emptied but the sheet keeps its name, because emptying is done from code and the
    // box has not been left since.
    EXPECT_EQ(nameBox->text(), QString());
    EXPECT_EQ(sheet().sheetName(), QStringLiteral("Foglio1")) << "the name waits for the box to be left";
    EXPECT_EQ(window->SheetModified, 0);
    EXPECT_TRUE(book->view()->hasFocus());

    click(QStringLiteral("p1"));
    // The count also shows that the empty name box brings no complaint about the name.
    EXPECT_EQ(messages.shown.size(), 2u) << "an unchanged sheet empties without a question";
}

TEST_F(FoglioTest, TheNameBoxNamesTheSheetAndSalvaProposesItAndKeepsTheCloseQuestion)
{
    type(1, 1, QStringLiteral("1.234,5"));
    rename(QStringLiteral("Conti 2024"));
    EXPECT_EQ(sheet().sheetName(), QStringLiteral("Conti 2024"));
    EXPECT_EQ(sheet().workbookTitle(), QStringLiteral("Conti 2024"));
    EXPECT_TRUE(messages.shown.empty());

    // With no answer queued the file dialog counts as cancelled, yet what it was asked for is
    // recorded.
    click(QStringLiteral("p3"));  // cancelled
    ASSERT_EQ(dialogs.files.size(), 1u);
    EXPECT_TRUE(dialogs.files[0].save);
    EXPECT_EQ(dialogs.files[0].title, QStringLiteral("Salva"));
    EXPECT_EQ(dialogs.files[0].fileName, QStringLiteral("Conti 2024"));
    EXPECT_EQ(dialogs.files[0].initialFolder, home.path()) << "the user's folder, not the program's";

    const QString path = dir.path() + QStringLiteral("conti.xlsx");
    dialogs.queueAnswer(path);
    click(QStringLiteral("p3"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window->SheetModified, 1) << "saving leaves the mark";

    // A file that can't be written is told, and nothing is lost.
    const QString noFolder = dir.path() + QStringLiteral("manca/conti.xlsx");
    dialogs.queueAnswer(noFolder);
    click(QStringLiteral("p3"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Impossibile salvare il file: ") + noFolder});
    EXPECT_EQ(messages.shown.back().style, 48);
    messages.shown.clear();

    // The close question: a box closed without an answer and No keep the window, Yes lets it go.
    QPointer<Foglio> open = window;
    // The posted deletions are delivered even though the close should be refused; otherwise a
    // window wrongly closed would still look alive here.
    for (int answer : {0, 7}) {
        messages.queueAnswer(answer);
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(open.isNull()) << answer;
        EXPECT_TRUE(frame->isVisible()) << answer;
    }
    messages.queueAnswer(6);
    frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    // Three closes, three questions: the list was cleared after the failed save, and each attempt
    // asks again.
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Uscire senza registrare il foglio Conti 2024"));
    EXPECT_EQ(messages.shown[0].style, 308);
}

TEST_F(FoglioTest, ANameTheSheetRefusesIsToldAndTheSheetKeepsItsName)
{
    // One name with a forbidden character, one empty, and one of 32 characters, a single one over
    // the limit of 31.
    for (const QString& bad : {QStringLiteral("Conti/2024"), QString(), QStringLiteral("a").repeated(32)}) {
        messages.shown.clear();
        rename(bad);
        ASSERT_EQ(messages.shown.size(), 1u) << bad.toStdString();
        // Only the start is compared, as the message goes on with the rules for a name.
        EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Nome del foglio non valido: ") + bad));
        EXPECT_EQ(sheet().sheetName(), QStringLiteral("Foglio1"));
    }
}

// A name typed into the box and not left: a toolbar command names the sheet with it before it
// acts, and "Salva" and "Excel" take the name shown; a name the sheet refuses is told once, the
// sheet keeps its name and "Salva" still proposes the name shown.
TEST_F(FoglioTest, AToolbarCommandActsOnTheNameTypedInTheBox)
{
    // The cases build on each other: the third name is refused, so the sheet is expected to keep
    // the one set by the second.
    const struct {
        QString typed;
        const char* button;
        QString sheetName;
        QStringList told;
    } cases[] = {
        {QStringLiteral("Conti marzo"), "p3", QStringLiteral("Conti marzo"), {}},
        {QStringLiteral("Conti aprile"), "p19", QStringLiteral("Conti aprile"), {}},
        {QStringLiteral("Conti/maggio"), "p3", QStringLiteral("Conti aprile"),
         {QStringLiteral("Nome del foglio non valido: Conti/maggio\rDa 1 a 31 caratteri, senza [ ] : * ? / \\ e senza apostrofi agli estremi.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The name is typed with real keys and the box not left, so only the toolbar command can
        // pass it to the sheet.
        QTest::mouseClick(nameBox, Qt::LeftButton);
        nameBox->selectAll();
        QTest::keyClicks(nameBox, c.typed);
        ASSERT_TRUE(nameBox->hasFocus());
        dialogs.files.clear();
        messages.shown.clear();
        click(QString::fromLatin1(c.button));  // a save cancelled
        EXPECT_EQ(messageTexts(), c.told);
        EXPECT_EQ(sheet().sheetName(), c.sheetName);
        EXPECT_EQ(nameBox->text(), c.typed);
        if (QLatin1String(c.button) == QLatin1String("p3")) {
            ASSERT_EQ(dialogs.files.size(), 1u);
            // The proposal follows the box and not the sheet: for Conti/maggio the sheet is still
            // called Conti aprile.
            EXPECT_EQ(dialogs.files[0].fileName, c.typed);
        } else {
            // In the file name the space becomes an underscore.
            EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("Temp/Conti_aprile.xlsx")));
        }
    }
}

TEST_F(FoglioTest, TheGridButtonTwiceTurnsTheGridOffAndOnOnScreenAndInPrint)
{
    // Text set from code leaves the changed mark at 0, which the last check relies on.
    sheet().setCellText(1, 1, QStringLiteral("griglia"));
    // One answer for each of the two prints; a missing one would count as a cancel.
    printer.dialogAnswers = {true, true};
    click(QStringLiteral("p16"));
    EXPECT_FALSE(book->view()->showGrid());
    EXPECT_EQ(window->GridShown, 0);
    click(QStringLiteral("p4"));
    click(QStringLiteral("p16"));
    EXPECT_TRUE(book->view()->showGrid());
    EXPECT_EQ(window->GridShown, 1);
    click(QStringLiteral("p4"));
    ASSERT_EQ(printer.printed.size(), 2u);
    // The first page was printed with the grid off and has no lines, the second with it on again.
    EXPECT_TRUE(printer.printed[0].pages[0].rules.empty());
    EXPECT_FALSE(printer.printed[1].pages[0].rules.empty());
    EXPECT_EQ(window->SheetModified, 0) << "the grid is a view of the sheet";
}

TEST_F(FoglioTest, EachBorderButtonDrawsItsSideLinesOnTheSelection)
{
    click(QStringLiteral("p17"));
    ASSERT_TRUE(window->findChild<QFrame*>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_EQ(window->BorderPanelShown, 1);
    const int none = Line::None, thin = Line::Thin, medium = Line::Medium;
    const struct {
        int button;
        std::array<int, 4> sides;  // left, right, top, bottom, from all four sides medium
    } cases[] = {
        {0, {none, none, none, none}},          {1, {thin, medium, medium, medium}},
        {2, {medium, medium, thin, medium}},    {3, {medium, thin, medium, medium}},
        {4, {medium, medium, medium, thin}},    {5, {medium, medium, medium, medium}},
        {9, {medium, medium, Line::Double, medium}}, {10, {medium, medium, medium, Line::Double}},
        {11, {medium, medium, medium, Line::Dotted}},
    };
    for (const auto& c : cases) {
        sheet().selectRange(2, 2, 3, 3);
        // Each case starts from four medium sides, so a side that a button must leave alone can be
        // told from one it sets. Button 1, for example, turns only the left side thin.
        sheet().setSelectionBorder(-1, medium, medium, medium, medium, 0, -1, 0, 0, 0, 0);
        auto* button = window->findChild<QToolButton*>(QStringLiteral("bordo(%1)").arg(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        // C3 is not on the left or top edge of the selection B2:C3, so a left or top line found
        // here shows that the button works on this cell's own side and not just on the outline.
        const CellStyle& style = sheet().styleAt(3, 3);
        EXPECT_EQ(style.borderStyle, c.sides) << c.button;
        // Only button 0 gives the left side colour 0; after each other button listed it is 4, even
        // where the line set is on another side.
        EXPECT_EQ(style.borderColour[Left], c.button == 0 ? 0 : 4) << c.button;
        EXPECT_TRUE(book->view()->hasFocus()) << c.button;
    }
    EXPECT_EQ(window->SheetModified, 1);
    click(QStringLiteral("p17"));
    EXPECT_FALSE(window->findChild<QFrame*>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_EQ(window->BorderPanelShown, 0);
}

TEST_F(FoglioTest, FormatAndSortButtonsActOnTheSelection)
{
    // The cells hold two texts and a number out of order: ascending puts the number 12 before the
    // texts, descending brings pera to the top.
    sheet().setCellText(1, 1, QStringLiteral("pera"));
    sheet().setCellText(2, 1, QStringLiteral("Mela"));
    sheet().setCellNumber(3, 1, 12);
    sheet().selectRange(1, 1, 3, 1);
    click(QStringLiteral("p8"));
    EXPECT_EQ(sheet().cellText(1, 1) + u' ' + sheet().cellText(2, 1) + u' ' + sheet().cellText(3, 1),
              QStringLiteral("12 Mela pera"));
    click(QStringLiteral("p9"));
    EXPECT_EQ(sheet().cellText(1, 1), QStringLiteral("pera"));
    EXPECT_EQ(window->SheetModified, 1);

    const struct {
        const char* button;
        int horizontal;
    } alignments[] = {{"p12", Align::Left}, {"p13", Align::Centre}, {"p14", Align::Right}, {"p15", Align::CentreAcross}};
    for (const auto& a : alignments) {
        click(QLatin1String(a.button));
        EXPECT_EQ(sheet().styleAt(2, 1).horizontal, a.horizontal) << a.button;
        // The horizontal buttons centre the cell vertically as well.
        EXPECT_EQ(sheet().styleAt(2, 1).vertical, VAlign::Centre) << a.button;
        EXPECT_TRUE(book->view()->hasFocus()) << a.button;
    }

    click(QStringLiteral("p11"));  // cancelled: nothing changes
    EXPECT_EQ(sheet().styleAt(2, 1).fillPattern, 0);
    // The scripted colour dialog takes its answer as a decimal number in text, here 65535.
    dialogs.queueAnswer(QString::number(0x00FFFF));
    click(QStringLiteral("p11"));
    EXPECT_EQ(sheet().styleAt(2, 1).fillPattern, 1);
    EXPECT_EQ(sheet().styleAt(2, 1).fillForeground, 0x00FFFF);

    // The cells get font colour 255 beforehand, so the check below can tell a kept colour from one
    // reset by the dialog.
    sheet().setSelectionFontStyle(QString(), 0, false, false, false, false, 255, false, false);
    // The scripted font answer holds name, size and style letters: b and i give bold and italic,
    // and without a u there is no underline.
    dialogs.queueAnswer(QStringLiteral("Courier New;12;bi"));
    click(QStringLiteral("p10"));
    // A3 is the last cell of the selection A1:A3, so the font must have reached past the active
    // cell.
    const CellStyle& font = sheet().styleAt(3, 1);
    EXPECT_EQ(font.fontName, QStringLiteral("Courier New"));
    EXPECT_EQ(font.fontSize, 12);
    EXPECT_TRUE(font.bold && font.italic && !font.underline);
    EXPECT_EQ(font.fontColour, 255) << "the font dialog keeps the cells' colour";
    EXPECT_EQ(dialogs.fontDialogs, 1);
}

TEST_F(FoglioTest, ACommandTakesTheTextStillBeingTypedInACell)
{
    // The 4 opens the editor and the 2 goes into it, with no Enter after. The print command has to
    // commit that text first, or the page would lack the 42.
    sheet().setActiveCell(2, 2);
    book->view()->setFocus();
    QTest::keyClicks(book->view(), QStringLiteral("4"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    printer.dialogAnswers = {true};
    click(QStringLiteral("p4"));
    EXPECT_EQ(sheet().cellText(2, 2), QStringLiteral("42"));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(printer.printed[0].pageText(1).contains(QStringLiteral("42")));
}

TEST_F(FoglioTest, TheKeypadDecimalKeyTypesACommaInACellOfTheChildWindow)
{
    sheet().setActiveCell(1, 1);
    book->view()->setFocus();
    QTest::keyClick(book->view(), Qt::Key_1);
    // The keypad modifier is what sets this key apart: it sends a period, yet the cell must
    // receive a comma, so that 1,5 reads as the number 1.5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(sheet().cellText(1, 1), QStringLiteral("1,5"));
    EXPECT_EQ(sheet().cellValue(1, 1).number, 1.5);
}

TEST_F(FoglioTest, F5LooksAnAccountUpIntoTheCellAndEscLeavesItAsItWas)
{
    type(4, 2, QStringLiteral("Ban"));
    // Enter moved the cursor to row 5, so the cell is selected again before F5.
    sheet().setActiveCell(4, 2);
    QTest::keyClick(book->view(), Qt::Key_F5);
    int row = 0, col = 0;
    sheet().activeCellPosition(row, col);
    EXPECT_EQ(row, 4) << "without an account search F5 does nothing";

    QStringList shown;
    QString choice;
    // The first hook says which window can be opened, the second stands in for showing it: it
    // notes the search prefix and leaves the pick in the shared text. It captures choice by
    // reference, so changing the variable later changes the next answer.
    SetWindowHooks({[](const QString& name) { return name == QLatin1String("ricerca1"); },
                    [&](const QString& name) {
                        shown << name + u':' + SearchPrefixText;
                        PickedSearchText = choice;
                    }});
    choice = QStringLiteral("Banca c/c");
    QTest::keyClick(book->view(), Qt::Key_F5);
    // The search starts from what the cell holds, here Ban.
    EXPECT_EQ(shown, QStringList{QStringLiteral("ricerca1:Ban")});
    EXPECT_EQ(sheet().cellText(4, 2), QStringLiteral("Banca c/c"));
    sheet().activeCellPosition(row, col);
    EXPECT_EQ(row, 5) << "the cursor stands one row below";
    EXPECT_EQ(col, 2);

    // An empty pick stands for leaving the search with Esc, and the cell must keep its text.
    choice.clear();
    sheet().setActiveCell(4, 2);
    QTest::keyClick(book->view(), Qt::Key_F5);
    EXPECT_EQ(sheet().cellText(4, 2), QStringLiteral("Banca c/c")) << "left without a choice";
}

// Over a changed sheet "Nuovo" asks whether to empty it; "Apri" and closing, which would leave it
// unsaved, ask the close question. Only Yes goes on; an unchanged sheet asks nothing.
TEST_F(FoglioTest, EachWayOfLeavingAChangedSheetAsksItsQuestion)
{
    const struct {
        const char* command;  // a toolbar key, or "close"
        const char* question;
        int style;
    } cases[] = {
        {"p1", "Cancellare il foglio Foglio1", 292},
        {"p2", "Uscire senza registrare il foglio Foglio1", 308},
        {"close", "Uscire senza registrare il foglio Foglio1", 308},
    };
    // No leaves the sheet changed and the window open, so the same window serves all the cases in
    // turn.
    for (const auto& c : cases) {
        const auto run = [&] {
            if (QLatin1String(c.command) == QLatin1String("close"))
                frame->close();
            else
                click(QString::fromLatin1(c.command));
        };
        type(1, 1, QStringLiteral("Interessi"));
        messages.shown.clear();
        dialogs.files.clear();
        messages.queueAnswer(MessageResult::No);
        run();
        ASSERT_EQ(messages.shown.size(), 1u) << c.command;
        EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.question)) << c.command;
        EXPECT_EQ(messages.shown[0].style, c.style) << c.command;
        EXPECT_EQ(sheet().cellText(1, 1), QStringLiteral("Interessi")) << c.command;
        // After No the file dialog must not even be reached, which matters for p2.
        EXPECT_TRUE(dialogs.files.empty()) << c.command;
        EXPECT_TRUE(window->isVisible()) << c.command;
    }
}

TEST_F(FoglioTest, ApriAsksOverAChangedSheetTellsAnUnreadableFileAndNamesTheBoxAfterTheSheet)
{
    const QString path = dir.path() + QStringLiteral("acquisti.xlsx");
    // The file is prepared with the same book: contents, name and zoom are set and saved, then put
    // back, so that what appears after opening can only come from the file.
    sheet().setCellText(1, 1, QStringLiteral("Fornitore"));
    sheet().setSheetName(QStringLiteral("Acquisti"));
    sheet().setZoomPercent(150);
    ASSERT_TRUE(book->saveWorkbook(path, 4));
    sheet().clearCells(-1, -1, -1, -1, 1);
    sheet().setSheetName(QStringLiteral("Foglio1"));
    sheet().setZoomPercent(100);
    // Typed and not set from code, because only a user's edit marks the sheet as changed and
    // brings up the question.
    type(2, 2, QStringLiteral("nuovo"));

    messages.queueAnswer(7);
    // A file is queued although the answer is No; if the dialog opened by mistake, the sheet would
    // be replaced and the checks would show it.
    dialogs.queueAnswer(path);
    click(QStringLiteral("p2"));
    EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("Uscire senza registrare il foglio Foglio1")});
    EXPECT_TRUE(dialogs.files.empty()) << "No opens nothing";
    EXPECT_EQ(sheet().cellText(2, 2), QStringLiteral("nuovo"));

    messages.shown.clear();
    // The unused file answer is dropped, or the next dialog would take it in place of the missing
    // file.
    dialogs.answers.clear();
    const QString missing = dir.path() + QStringLiteral("manca.xlsx");
    messages.queueAnswer(6);
    dialogs.queueAnswer(missing);
    click(QStringLiteral("p2"));
    EXPECT_EQ(messageTexts(), QStringList({QStringLiteral("Uscire senza registrare il foglio Foglio1"),
                                           QStringLiteral("Impossibile aprire il file: ") + missing}));
    // A failed open must leave the present sheet as it was, even though Yes had agreed to give it
    // up.
    EXPECT_EQ(sheet().cellText(2, 2), QStringLiteral("nuovo"));

    messages.shown.clear();
    messages.queueAnswer(6);
    dialogs.queueAnswer(path);
    click(QStringLiteral("p2"));
    EXPECT_EQ(sheet().cellText(1, 1), QStringLiteral("Fornitore"));
    EXPECT_EQ(sheet().cellText(2, 2), QString());
    EXPECT_EQ(nameBox->text(), QStringLiteral("Acquisti"));
    EXPECT_EQ(sheet().workbookTitle(), QStringLiteral("Acquisti"));
    // The zoom list follows the zoom stored in the file, and not the 100 set before.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("Combo1"))->currentText(), QStringLiteral("150"));
    EXPECT_EQ(dialogs.files.back().title, QStringLiteral("Apri"));
    // The test folder's path ends with a separator, which the dialog's folder does not have.
    EXPECT_EQ(dialogs.files.back().initialFolder, dir.path().chopped(1)) << "where the last workbook was chosen";
    EXPECT_FALSE(dialogs.files.back().save);
}

TEST_F(FoglioTest, ExcelWritesTheNamedWorkbookInTempAndStartsTheSpreadsheetProgram)
{
    sheet().setCellNumber(1, 1, 5);
    // Spaces at both ends are dropped and each inner space becomes one underscore, so the two
    // before marzo give two.
    rename(QStringLiteral("  Conti di  marzo "));
    const QString file = dir.path() + QStringLiteral("Temp/Conti_di__marzo.xlsx");
    click(QStringLiteral("p19"));
    EXPECT_TRUE(QFile::exists(file));
    // With no program set in the parameters, the workbook is handed to the system to open.
    EXPECT_EQ(launcher.launches, std::vector<QString>{QStringLiteral("open ") + file});
    EXPECT_EQ(window->SheetModified, 0);
    EXPECT_TRUE(window->isVisible());

    ParameterArchive.Read.SpreadsheetProgramPath = QStringLiteral("/usr/bin/localc");
    click(QStringLiteral("p19"));
    EXPECT_EQ(launcher.launches.back(), QStringLiteral("/usr/bin/localc ") + file);
    EXPECT_TRUE(messageTexts().isEmpty());
    // The parameters are global and outlive the fixture, so the path is cleared for the tests that
    // follow.
    ParameterArchive.Read.SpreadsheetProgramPath.clear();
}

TEST_F(FoglioTest, ExcelWithNoProgramToOpenTheWorkbookSaysWhereItWasWritten)
{
    const QString file = dir.path() + QStringLiteral("Temp/Foglio1.xlsx");
    const struct {
        QString program;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Il foglio è stato salvato nel file: ") + file
                        + QStringLiteral("\rNessun programma trovato per aprirlo.")},
        {QStringLiteral("/usr/bin/manca"), QStringLiteral("Il foglio è stato salvato nel file: ") + file
                                               + QStringLiteral("\rImpossibile avviare il programma: /usr/bin/manca")},
    };
    // Each start now fails; the message depends on whether a program was set, but the workbook has
    // to be written in both cases.
    launcher.succeed = false;
    for (const auto& c : cases) {
        ParameterArchive.Read.SpreadsheetProgramPath = c.program;
        // The file of the previous round is removed, so finding it again proves that this click
        // wrote it.
        QFile::remove(file);
        click(QStringLiteral("p19"));
        EXPECT_TRUE(QFile::exists(file)) << c.program.toStdString();
        EXPECT_EQ(messageTexts(), QStringList{c.message});
        EXPECT_TRUE(window->isVisible());
        messages.shown.clear();
    }
    ParameterArchive.Read.SpreadsheetProgramPath.clear();
}

} // namespace
