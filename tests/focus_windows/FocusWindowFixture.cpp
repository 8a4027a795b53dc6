#include "FocusWindowFixture.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/WidgetMessagePresenter.h"
#include "shell/windows/WindowRegistry.h"
#include "support/AllWindows.h"
#include "support/ModalSteps.h"

#include <QAction>
#include <QMenu>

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
    DeleteWindowsLeftBehind(main.get());
    for (QMdiSubWindow* frame : main->mdiArea()->subWindowList())
        delete frame;
    DocumentWindowTest::TearDown();
}

void FocusWindowTest::choose(const char* key) const
{
    for (QAction* item : main->findChildren<QAction*>(QLatin1String(key))) {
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

void FocusWindowTest::settle()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FocusWindowTest::backToMain() const
{
    main->activateWindow();
    QTest::qWaitForWindowActive(main.get());
    settle();
}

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
    if (shown.size() > m_most)
        return MessageResult::Ok;
    WhenModalShows([this](QWidget* box) {
        // As the user does: the key goes to the box once it is in front.
        QTest::qWaitFor([box] { return box->isAncestorOf(QApplication::focusWidget()); });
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
