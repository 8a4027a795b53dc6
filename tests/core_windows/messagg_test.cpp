/*
 * Exercises the message box from request to answer. A request travels in shared variables for
 * text, style and title, and the answer comes back in MessageBoxResult, so these must be set
 * before a box is made. Most tests open the box without waiting and then send it keys or clicks
 * directly. The last three go through ShowMessage, which returns only when the box has gone, so
 * they must arrange the answer before calling it.
 */
#include "core/messages/ShowMessage.h"
#include "core/windows/messages/MESSAGG.h"
#include "core/windows/messages/MessageBoxLayout.h"
#include "core/windows/look/Twips.h"
#include "core/windows/messages/WidgetMessagePresenter.h"
#include "support/ControlReach.h"
#include "support/ModalSteps.h"
#include "support/WidgetTestApp.h"
#include "support/ScriptedMessages.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class MessaggTest : public ::testing::Test {
protected:
    // Loads the box for a request and shows it without waiting, as ShowMessage's exec would.
    std::unique_ptr<MESSAGG> openBox(const QString& text, int style, const QString& title = {})
    {
        // The request variables outlive each box, so all of them are written afresh here;
        // otherwise a title or style from an earlier box would carry over.
        MessageBoxText = text;
        MessageBoxStyle = style;
        MessageBoxTitle = title;
        // No case expects -1, so the value a test finds later was written by this box and not left
        // over from the one before.
        MessageBoxResult = -1;
        auto box = std::make_unique<MESSAGG>();
        box->show();
        // Keys and focus checks need an active window. EXPECT is used because ASSERT returns
        // without a value and cannot stand in a function that returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(box.get()));
        return box;
    }

    // Finds a child by its object name, where case counts: "command1" but "Command2". A name that
    // is not found is reported as a failure here.
    template <typename T> static T* control(const MESSAGG& box, const char* name)
    {
        T* found = box.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Sends the key to whichever control has the focus, as a keyboard would, or to the box itself
    // when none has. The cast is needed because QTest takes a non-const widget.
    static void press(const MESSAGG& box, Qt::Key key)
    {
        QWidget* target = box.focusWidget() ? box.focusWidget() : const_cast<MESSAGG*>(&box);
        QTest::keyClick(target, key);
    }

    WidgetTestApp app;
    // Counts the beeps, so a test can check that loading a box sounds exactly one.
    ScriptedMessagePresenter beeps;
};

struct KeyCase {
    int style;
    std::vector<Qt::Key> keys;
    int result;       // expected MessageBoxResult
    // True for a key that must not answer: Escape on a yes/no box leaves it open, with the result
    // at Closed.
    bool staysOpen;
};

TEST_F(MessaggTest, KeyboardAnswersEachStyle)
{
    // Tab moves between the two answers and wraps round. QuestionNo starts on No, so one Tab and
    // Return give Yes; QuestionYes needs two Tabs to be back on Yes. Escape answers Ok on a box
    // with the single button, and style 20, which matches no listed style, behaves as such a box.
    const KeyCase cases[] = {
        {MessageStyle::Exclamation, {Qt::Key_Return}, MessageResult::Ok, false},
        {MessageStyle::Stop, {Qt::Key_Escape}, MessageResult::Ok, false},
        {MessageStyle::Information, {Qt::Key_Enter}, MessageResult::Ok, false},
        {MessageStyle::QuestionNo, {Qt::Key_Return}, MessageResult::No, false},
        {MessageStyle::ExclamationNo, {Qt::Key_Return}, MessageResult::No, false},
        {MessageStyle::QuestionYes, {Qt::Key_Return}, MessageResult::Yes, false},
        {MessageStyle::YesNo, {Qt::Key_Return}, MessageResult::Yes, false},
        {MessageStyle::QuestionNo, {Qt::Key_Tab, Qt::Key_Return}, MessageResult::Yes, false},
        {MessageStyle::QuestionYes, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, MessageResult::Yes, false},
        {MessageStyle::QuestionYes, {Qt::Key_Tab, Qt::Key_Return}, MessageResult::No, false},
        {MessageStyle::QuestionYes, {Qt::Key_Escape}, MessageResult::Closed, true},
        {MessageStyle::QuestionNo, {Qt::Key_Escape}, MessageResult::Closed, true},
        {20, {Qt::Key_Escape}, MessageResult::Ok, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << ", " << c.keys.size() << " keys");
        auto box = openBox(QStringLiteral("Confermi?"), c.style);
        // The focus is looked up again for each key, so a Return after a Tab reaches the newly
        // focused button.
        for (Qt::Key key : c.keys)
            press(*box, key);
        EXPECT_EQ(MessageBoxResult, c.result);
        EXPECT_EQ(box->isVisible(), c.staysOpen);
        // The dialog's own result is compared only once the box has closed, when it must agree
        // with MessageBoxResult.
        if (!c.staysOpen) {
            EXPECT_EQ(box->result(), c.result);
        }
    }
}

TEST_F(MessaggTest, ButtonsAnswerAndCloseBoxAnswersZero)
{
    struct { int style; const char* button; int result; } clicks[] = {
        {MessageStyle::Exclamation, "command1", MessageResult::Ok},
        {MessageStyle::QuestionNo, "Command2", MessageResult::Yes},
        {MessageStyle::QuestionYes, "Command3", MessageResult::No},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.button);
        auto box = openBox(QStringLiteral("Testo"), c.style);
        ClickAtCentre(control<QPushButton>(*box, c.button));
        EXPECT_EQ(MessageBoxResult, c.result);
        EXPECT_FALSE(box->isVisible());
    }
    // Closing the window gives Closed for every style, even those with only an OK button, where
    // Escape would give Ok.
    for (int style : {16, 48, 64, 4, 36, 292, 308, 0}) {
        SCOPED_TRACE(style);
        auto box = openBox(QStringLiteral("Testo"), style);
        EXPECT_TRUE(box->close());
        EXPECT_EQ(MessageBoxResult, MessageResult::Closed);
        EXPECT_EQ(box->result(), MessageResult::Closed);
    }
}

// The text lies under the buttons, as labels lie under the controls of a window: a click anywhere
// on a button's face reaches it, whatever the style and the width class.
TEST_F(MessaggTest, NothingCoversTheButtons)
{
    // Texts of 5, 87 and 1840 characters, each tried with eight styles, make 24 boxes. The longest
    // fills the label beyond its height, the likeliest case for text to reach the buttons.
    const QString texts[] = {QStringLiteral("Fatto"), QStringLiteral("Registrazione non effettuata ").repeated(3),
                             QStringLiteral("Impossibile registrare il movimento contabile ").repeated(40)};
    for (const QString& text : texts) {
        for (int style : {16, 48, 64, 4, 36, 292, 308, 0}) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", " << text.size() << " characters");
            auto box = openBox(text, style);
            ExpectInputControlsReachable(box.get());
        }
    }
}

TEST_F(MessaggTest, StyleChoosesButtonsIconAndFirstFocus)
{
    // Styles 36 and 292 share the icon and the buttons and differ only in which one has the focus:
    // Command2 or Command3. Styles 0 and 20 fall back to Image1 with the single button.
    struct { int style; const char* visibleIcon; const char* focused; } cases[] = {
        {16, "Image4", "command1"}, {48, "Image1", "command1"}, {64, "Image2", "command1"},
        {4, "Image3", "Command2"},  {36, "Image3", "Command2"}, {292, "Image3", "Command3"},
        {308, "Image1", "Command3"}, {0, "Image1", "command1"}, {20, "Image1", "command1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        auto box = openBox(QStringLiteral("Testo"), c.style);
        // A yes/no box is recognised by its first focus: anything other than command1 means that
        // Command2 and Command3 are shown and command1 is hidden.
        const bool yesNo = QByteArray(c.focused) != "command1";
        EXPECT_EQ(control<QPushButton>(*box, "command1")->isVisible(), !yesNo);
        EXPECT_EQ(control<QPushButton>(*box, "Command2")->isVisible(), yesNo);
        EXPECT_EQ(control<QPushButton>(*box, "Command3")->isVisible(), yesNo);
        EXPECT_EQ(control<QPushButton>(*box, "command1")->isDefault(), !yesNo);
        for (const char* icon : {"Image1", "Image2", "Image3", "Image4"}) {
            QLabel* image = control<QLabel>(*box, icon);
            // All four icons exist in each box and only the one for the style is visible; the size
            // check covers the hidden ones too.
            EXPECT_EQ(image->isVisible(), QByteArray(icon) == c.visibleIcon) << icon;
            EXPECT_EQ(image->pixmap().size(), QSize(36, 36));
        }
        // Stops the test here if nothing has the focus, since the next line reads the widget's
        // name.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(c.focused));
    }
}

TEST_F(MessaggTest, TitleFallsBackToTheProgramTitleOnlyWhenEmpty)
{
    EXPECT_EQ(openBox(QStringLiteral("a"), 48)->windowTitle(), QStringLiteral("Zelpa 6 Cont. Vestoria"));
    // One space is not an empty title, so it is kept and the program title does not replace it.
    EXPECT_EQ(openBox(QStringLiteral("a"), 48, QStringLiteral(" "))->windowTitle(), QStringLiteral(" "));
    EXPECT_EQ(openBox(QStringLiteral("a"), 48, QStringLiteral("Errore"))->windowTitle(), QStringLiteral("Errore"));
}

TEST_F(MessaggTest, WidthFollowsTheTextAndTheHeightNeverChanges)
{
    const int clientHeight = TwipsToPixelsY(MessageBoxDesign::ClientHeight);

    auto shortBox = openBox(QStringLiteral("Fatto"), 64);
    QLabel* label1 = control<QLabel>(*shortBox, "Label1");
    // The client width is the class's window width less 120 twips: 4785 - 120 = 4665.
    EXPECT_EQ(shortBox->width(), TwipsToPixelsX(4785 - 120));
    EXPECT_EQ(shortBox->height(), clientHeight);
    // A short text gets a label across almost the whole box, 4780 twips from 1, and is centred in
    // it.
    EXPECT_EQ(label1->geometry(), QRect(TwipsToPixelsX(1), TwipsToPixelsY(480), TwipsToPixelsX(4780),
                                        TwipsToPixelsY(1335)));
    EXPECT_TRUE(label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label1->text(), QStringLiteral("Fatto"));

    // Far wider than the widest class: the box stops growing and the label cuts the text.
    const QString longText = QStringLiteral("Impossibile registrare il movimento contabile ").repeated(40);
    auto longBox = openBox(longText, 292);
    label1 = control<QLabel>(*longBox, "Label1");
    EXPECT_EQ(longBox->width(), TwipsToPixelsX(11235 - 120));
    EXPECT_EQ(longBox->height(), clientHeight);
    EXPECT_EQ(label1->geometry(), QRect(TwipsToPixelsX(960), TwipsToPixelsY(240), TwipsToPixelsX(9855),
                                        TwipsToPixelsY(1335)));
    EXPECT_TRUE(label1->alignment() & Qt::AlignLeft);
    // The text would need more height than the label has, which shows that it is cut and that the
    // box does not grow to fit it.
    EXPECT_GT(label1->heightForWidth(label1->width()), label1->height());
    // The buttons stand at the places of the widest class, 4282 and 5617, matching the box width
    // of 11235.
    EXPECT_EQ(control<QPushButton>(*longBox, "Command2")->x(), TwipsToPixelsX(4282));
    EXPECT_EQ(control<QPushButton>(*longBox, "Command3")->x(), TwipsToPixelsX(5617));
    EXPECT_FALSE(control<QLabel>(*longBox, "Label2")->isVisible());
}

// The archive error detail: its four parts, separated by carriage returns, stand on four lines,
// and the width class follows the widest of them.
TEST_F(MessaggTest, CarriageReturnsBreakTheLineAndTheWidestLineSetsTheWidth)
{
    const QString detail = QStringLiteral("Errore:  13\rOperazione: apertura file\rArchivio: mov. contabili\rPosizione:  27");
    auto box = openBox(detail, 48, QStringLiteral("Errore durante operazione sugli archivi"));
    QLabel* label1 = control<QLabel>(*box, "Label1");
    // The label breaks lines at line feeds, so each carriage return of the request must have
    // become one.
    EXPECT_EQ(label1->text().split(u'\n'),
              QStringList({"Errore:  13", "Operazione: apertura file", "Archivio: mov. contabili", "Posizione:  27"}));
    // The four parts together are long, but each line is short, so the box stays in the narrowest
    // class.
    EXPECT_EQ(box->width(), TwipsToPixelsX(4785 - 120));
    EXPECT_EQ(MessageBoxText, detail);  // the request keeps its text

    const QString wideLine = QStringLiteral("Una riga lunga ").repeated(12);
    // The mixed breaks must give three lines: "\r\n" counts as one break, not two, and the plain
    // "\n" as another. The wide line stands in the middle, so measuring only the first or last
    // line would give too narrow a box.
    auto wide = openBox(QStringLiteral("corta\r\n") + wideLine + QStringLiteral("\ncorta"), 48);
    EXPECT_EQ(control<QLabel>(*wide, "Label1")->text().count(u'\n'), 2);
    EXPECT_GT(wide->width(), TwipsToPixelsX(4785 - 120));
}

TEST_F(MessaggTest, LoadBeepsCentresAndPutsTheArrowBack)
{
    // Override cursors stack, so two are set: restoring only one would leave the wait cursor
    // showing, and the null check below would fail.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto box = openBox(QStringLiteral("Archivio non trovato"), 48, QStringLiteral("Errore"));
    EXPECT_EQ(beeps.beeps, 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("MESSAGG"));
    EXPECT_EQ(box->palette().color(QPalette::Window), QColor(237, 237, 232));
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 9.75);

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // One pixel of difference is allowed, because halving odd sizes rounds. The frame counts as
    // part of the box.
    EXPECT_LE(std::abs(box->frameGeometry().center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(box->frameGeometry().center().y() - screen.center().y()), 1);

    press(*box, Qt::Key_Return);
    // Answering the box must not bring the wait cursor back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MessaggTest, ShowMessageWaitsForTheAnswerOfTheModalBox)
{
    WidgetMessagePresenter presenter;
    // ShowMessage blocks until the box is answered, so the key press is queued beforehand and runs
    // inside the box's own event loop. Style 292 has the focus on No, hence the expected answer.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->objectName(), QStringLiteral("MESSAGG"));
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Uscire senza registrare?"), 292, QString()), MessageResult::No);
    EXPECT_EQ(MessageBoxText, QStringLiteral("Uscire senza registrare?"));
}

// A box shown while a modal window is open stands over that window, whichever window is active as
// it shows: none (the window manager passing the activation on), the main window behind the modal
// one, or the modal one itself. A box over another window could stand behind the modal one, unseen,
// and block it all the same.
TEST_F(MessaggTest, TheBoxStandsOverTheModalWindowInFront)
{
    WidgetMessagePresenter presenter;
    QWidget main;
    main.show();
    QDialog modal(&main);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    const struct {
        const char* active;
        QWidget* window;
    } cases[] = {
        {"no window", nullptr},
        {"the main window", &main},
        {"the modal window", &modal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // Sets the active window by hand for each case, and the ASSERT confirms it before the box
        // chooses its owner.
        QApplication::setActiveWindow(c.window);
        ASSERT_EQ(QApplication::activeWindow(), c.window);
        QWidget* owner = nullptr;
        QWindow* transient = nullptr;
        // The owner and the transient parent are read while the box is still showing, as it may be
        // gone when ShowMessage returns. The Return then lets that call end.
        WhenModalShows([&](QWidget* box) {
            owner = box->parentWidget();
            transient = box->windowHandle()->transientParent();
            QTest::keyClick(box->focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(ShowMessage(QStringLiteral("La data inserita non è valida"), MessageStyle::Exclamation, QString()),
                  MessageResult::Ok);
        EXPECT_EQ(owner, &modal);
        // The window system's own link is checked as well as the Qt parent, because stacking on
        // the screen follows the transient parent.
        EXPECT_EQ(transient, modal.windowHandle());
    }
}

// The window a box stands over goes while the box waits: the box goes with it, and the program
// goes on with the answer "closed".
TEST_F(MessaggTest, ABoxGoesWithTheWindowItStandsOver)
{
    WidgetMessagePresenter presenter;
    // Allocated with new because the callback deletes it while the box waits; a window on the
    // stack would be destroyed a second time at the end of the test.
    auto* owner = new QWidget;
    owner->show();
    owner->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
    // A QPointer becomes null when its widget is destroyed, so the last check tells a deleted box
    // from one merely hidden.
    QPointer<QWidget> shown;
    WhenModalShows([&](QWidget* box) {
        shown = box;
        // Deleting the window also deletes the box, its child, in the middle of the box's wait.
        // ShowMessage must then return without touching the box and report Closed, although an
        // Information box has only an OK button.
        delete owner;
    });
    EXPECT_EQ(ShowMessage(QStringLiteral("Fine ricerca"), MessageStyle::Information, QStringLiteral("Agenda")),
              MessageResult::Closed);
    EXPECT_FALSE(shown);
}

} // namespace
