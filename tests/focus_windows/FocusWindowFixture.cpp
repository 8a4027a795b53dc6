/*
 * Runs the program's windows inside a real main window, so that tests can follow the focus as
 * menus, keys and message boxes move it. SetUp needs the main window active before any test
 * clicks, since Qt reports no focus widget while no window of the program is active. A test
 * chooses a menu item, finds the window by name, types a refused text and then reads the focus,
 * the messages and the beeps. RealBoxes takes over as message presenter for a scope and leaves no
 * window active after a box, so backToMain has to follow before the focus is checked.
 */
#include "FocusWindowFixture.h"

#include "app/AllWindows.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/messages/WidgetMessagePresenter.h"
#include "shell/windows/WindowRegistry.h"
#include "support/ModalSteps.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

// With Typed::Date "3213" is day 32 of month 13, and the whole date "12345678" starts with day 12
// of month 34, so neither can be a date. The last two rows are refused as duplicates and depend on
// names already among the test company's records.
const std::vector<RefusingField> RefusingFields = {
    {"b1", "VMC", "text2", Typed::WholeDate, "12345678", "La data inserita non è valida"},
    {"b7", "VARRIFP", "text1", Typed::Text, "Nessuno", ""},
    {"sb1", "MCMG", "conto(0)", Typed::Text, "zzz", ""},
    {"sb1", "MCMG", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sb2", "mcfv", "text5", Typed::Text, "Nessuno", ""},
    {"sb2", "mcfv", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sb3", "MCFA", "text5", Typed::Text, "Nessuno", ""},
    {"sb7", "MCIF", "text5", Typed::Text, "Nessuno", ""},
    {"sb10", "MCIFAC", "text5", Typed::Text, "Nessuno", ""},
    {"sb10", "MCIFAC", "text11", Typed::Date, "3213", "La data inserita non è valida"},
    {"c2", "STSCHED", "text2", Typed::Date, "3213", "La data inserita non è valida"},
    {"c6", "STGC", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc1", "REGBENE", "text4", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc12", "REGRA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"sc12", "REGRA", "text50", Typed::Text, "Nessuno", ""},
    {"sc13", "VISRA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e10", "VISIVAS", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e11", "RIEPCORR", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"e15", "RMIVA", "text9", Typed::Date, "3213", "La data inserita non è valida"},
    {"e15", "RMIVA", "text3", Typed::Date, "3213", "La data inserita non è valida"},
    {"f1", "REGSCA", "text3", Typed::Date, "3213", "La data inserita non è valida"},
    {"f2", "VARSCA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"f3", "VISSCA", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"f4", "STSCAD", "text1", Typed::Date, "3213", "La data inserita non è valida"},
    {"g2", "RCLIENTE", "text1", Typed::Text, "Società Forlì", "Già registrato"},
    {"h2", "regforn", "text1", Typed::Text, "Società Forlì Forniture", "Già registrato"},
};

std::string FocusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return "nothing";
    QWidget* window = focus->window();
    // For a control in the main window's area, window() gives the main window, so the climb looks
    // for the frame and takes the widget inside it. The result reads like "text2 in VMC".
    for (QWidget* w = focus; w && w != window; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            window = frame->widget();
    }
    return (focus->objectName() + QStringLiteral(" in ") + (window ? window->objectName() : QString())).toStdString();
}

std::string Joined(const QStringList& texts)
{
    return texts.join(QStringLiteral(" | ")).toStdString();
}

void FocusWindowTest::SetUp()
{
    DocumentWindowTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(putPurchaseAndTakingsAccounts());
    // Today lies in the working year, so that a date left as the window proposes it is accepted.
    TodayText = QStringLiteral("08/03/") + year();
    RegisterAllWindows();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
}

void FocusWindowTest::TearDown()
{
    deleteWindows();
    DocumentWindowTest::TearDown();
}

void FocusWindowTest::deleteWindows() const
{
    DeleteWindowsLeftBehind(main.get());
    // Each window out of sight before it goes, so that no focus moves inside a window being deleted
    // and no check of a control runs on a window already half gone.
    for (QMdiSubWindow* frame : main->mdiArea()->subWindowList()) {
        // subWindowList returns a list of its own, so deleting a frame does not disturb the loop.
        frame->hide();
        delete frame;
    }
}

void FocusWindowTest::choose(const char* key) const
{
    for (QAction* item : main->findChildren<QAction*>(QLatin1String(key))) {
        // A submenu's own action can carry the same name; triggering it would open no window, so
        // it is passed over.
        if (!item->menu()) {
            item->trigger();
            settle();
            return;
        }
    }
    ADD_FAILURE() << "no menu item " << key;
}

QWidget* FocusWindowTest::window(const QString& name)
{
    return OpenWindow(name);
}

QMdiSubWindow* FocusWindowTest::frameOf(const QWidget* window)
{
    return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

QStringList FocusWindowTest::takeMessages()
{
    QStringList texts = messages.texts();
    messages.shown.clear();
    return texts;
}

int FocusWindowTest::takeBeeps()
{
    return std::exchange(messages.beeps, 0);
}

bool FocusWindowTest::typeRefusedText(QWidget* field, const RefusingField& row)
{
    if (row.typed == Typed::Text)
        QTest::mouseClick(field, Qt::LeftButton);
    else
        ClickOnTheDay(field);
    if (QApplication::focusWidget() != field)
        return false;
    // The click only places the cursor; selecting everything makes the typed text replace what the
    // field held. Date fields keep the position ClickOnTheDay gave them.
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && row.typed == Typed::Text)
        edit->selectAll();
    TypeText(field, QString::fromUtf8(row.text));
    return true;
}

void FocusWindowTest::settle()
{
    QApplication::processEvents();
    // processEvents can leave objects given to deleteLater alive, so their deletion is forced
    // here; a QPointer to a closed window is null only after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FocusWindowTest::backToMain() const
{
    main->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
    settle();
}

// `after` is kept by reference and must outlive this object.
RealBoxes::RealBoxes(MessagePresenter& after, Qt::Key key, int most) : m_after(after), m_key(key), m_most(most)
{
    SetMessagePresenter(this);
}

RealBoxes::~RealBoxes()
{
    SetMessagePresenter(&m_after);
}

int RealBoxes::present()
{
    shown << MessageBoxText;
    // The text is recorded before the limit is tested: with `most` at 5 the sixth box is answered
    // Ok unseen, yet still counts in `shown`.
    if (shown.size() > m_most)
        return MessageResult::Ok;
    // Set up before present(), which does not return until the box is answered.
    WhenModalShows([this](QWidget* box) {
        // As the user does: the key goes to the box once it is in front.
        EXPECT_TRUE(QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); }));
        // Runs before the key is sent, so the check that raised the box is still waiting for its
        // answer.
        if (whileShown)
            whileShown();
        QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, m_key);
    });
    WidgetMessagePresenter real;
    const int answer = real.present();
    SetMessagePresenter(this);
    // As under a window manager: once the box has gone no window is active, until the manager
    // activates the one behind it (backToMain).
    QApplication::setActiveWindow(nullptr);
    return answer;
}
