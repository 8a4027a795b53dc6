#include "shell/windows/WindowRegistry.h"

#include "core/windows/frame/CaptionWidth.h"
#include "core/windows/frame/FrameButtons.h"
#include "core/windows/frame/WindowHooks.h"
#include "core/windows/focus/ChildWindowFrame.h"
#include "shell/windows/CommandStep.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

QHash<QString, WindowFactory>& factories()
{
    static QHash<QString, WindowFactory> map;
    return map;
}

QHash<QString, QPointer<QWidget>>& openWindows()
{
    static QHash<QString, QPointer<QWidget>> map;
    return map;
}

QHash<QString, std::function<void()>>& preparations()
{
    static QHash<QString, std::function<void()>> steps;
    return steps;
}

QHash<QString, QStringList>& neededWindows()
{
    static QHash<QString, QStringList> map;
    return map;
}

int modalDepth = 0;

struct Host {
    QPointer<QWidget> main;
    QPointer<QMdiArea> area;
    std::function<void()> registrationsChanged;
};
Host host;

// Ends the wait for a modal window when the window goes: destroyed, or closed or hidden while it
// lives on (a minimised window is still shown).
class ModalEnd : public QObject {
public:
    ModalEnd(QWidget* window, QEventLoop& loop) : m_loop(loop)
    {
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !static_cast<QWidget*>(watched)->isVisible())
            m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

// A child window that hides itself takes its frame in the main window's area with it, so that no
// empty frame stays on screen.
class FrameFollowsWindow : public QObject {
public:
    FrameFollowsWindow(QWidget* window, QMdiSubWindow* frame) : QObject(frame), m_frame(frame)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::HideToParent)
            m_frame->hide();
        return false;
    }

private:
    QMdiSubWindow* m_frame;
};

// Shows the window and returns when it has gone.
void showModal(QWidget* window)
{
    QPointer<QWidget> shown = window;
    QPointer<QWidget> caller = QApplication::activeWindow();
    QEventLoop loop;
    ModalEnd end(window, loop);
    window->show();
    if (!shown || !shown->isVisible())
        return;
    ++modalDepth;
    loop.exec();
    --modalDepth;
    // The window that showed it takes the keys again, also where no window manager hands the
    // activation back: typing goes on in the field that opened a picker.
    if (caller && caller->isVisible())
        caller->activateWindow();
    // A window closed inside the loop goes now, not when the caller's loop next runs: showing it
    // again at once (F5 pressed twice) loads it afresh instead of reviving the closed one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A loaded window that is hidden is shown again; one on screen comes to the front.
void bringForward(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        window->show();
        sub->show();
        if (sub->isMinimized())
            sub->showNormal();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    window->show();
    window->raise();
    window->activateWindow();
}

bool onScreen(QWidget* window)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return window->isVisible() && (!sub || sub->isVisible());
}

QWidget* create(const QString& name)
{
    const auto factory = factories().constFind(name);
    if (factory == factories().constEnd())
        throw WindowLoadError("finestra non disponibile: " + name.toStdString());
    QWidget* window = (*factory)();
    if (!window)
        throw WindowLoadError("finestra non disponibile: " + name.toStdString());
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // However it is shown, its frame shows its whole caption.
    FitCaption(window);
    openWindows().insert(name, window);
    return window;
}

} // namespace

void SetWindowHost(QWidget* main, QMdiArea* area, std::function<void()> registrationsChanged)
{
    host = {main, area, std::move(registrationsChanged)};
    // The shared library's windows open the registered windows through its hooks while the
    // main window lives.
    if (main)
        SetWindowHooks({IsWindowRegistered,
                        [](const QString& name) { ShowWindowReportingFailure(name, menu_table::Shown::Modal); },
                        [](const QString& name) { ShowWindowReportingFailure(name, menu_table::Shown::Child); }});
    else
        SetWindowHooks({});
}

void RegisterWindow(const QString& name, WindowFactory factory)
{
    factories().insert(name, std::move(factory));
    if (host.main && host.registrationsChanged)
        host.registrationsChanged();
}

void RegisterWindowNeeding(const QString& name, const QStringList& needed, WindowFactory factory)
{
    neededWindows().insert(name, needed);
    RegisterWindow(name, std::move(factory));
}

void RegisterMenuPreparation(const QString& key, std::function<void()> step)
{
    preparations().insert(key, std::move(step));
}

void RunMenuPreparation(const QString& key)
{
    if (const auto step = preparations().constFind(key); step != preparations().constEnd())
        (*step)();
}

void ResetWindowRegistry()
{
    factories().clear();
    neededWindows().clear();
    preparations().clear();
    openWindows().clear();
    modalDepth = 0;
}

bool IsWindowRegistered(const QString& name)
{
    if (!factories().contains(name))
        return false;
    const QStringList needed = neededWindows().value(name);
    return std::all_of(needed.begin(), needed.end(), [&](const QString& other) { return other != name && IsWindowRegistered(other); });
}

QWidget* OpenWindow(const QString& name)
{
    QWidget* window = openWindows().value(name);
    // Every window made here is deleted when it closes; Qt clears the attribute as it schedules
    // that deletion, so a window without it has been closed and only waits to go. Showing it
    // again would bring back a window that is about to vanish.
    if (window && !window->testAttribute(Qt::WA_DeleteOnClose))
        return nullptr;
    return window;
}

void ShowWindow(const QString& name, menu_table::Shown how)
{
    if (QWidget* open = OpenWindow(name)) {
        if (how == menu_table::Shown::Modal && !onScreen(open))
            showModal(open);
        else
            bringForward(open);
        return;
    }
    QWidget* main = host.main;
    QWidget* window = create(name);
    switch (how) {
    case menu_table::Shown::Child: {
        QMdiSubWindow* sub = AddChildWindow(host.area, window, FrameFlags(window, Qt::SubWindow));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame in the main window's area with it.
        QObject::connect(window, &QObject::destroyed, sub, &QMdiSubWindow::close);
        new FrameFollowsWindow(window, sub);
        sub->show();
        host.area->setActiveSubWindow(sub);
        break;
    }
    case menu_table::Shown::Modal: {
        // A tool window (the narrow title bar of a search picker) stays one; the others are dialogs.
        window->setParent(main, window->windowType() == Qt::Tool ? Qt::Tool : Qt::Dialog);
        window->setWindowModality(Qt::ApplicationModal);
        showModal(window);
        break;
    }
    case menu_table::Shown::Free:
    case menu_table::Shown::None:
        window->setParent(main, FrameFlags(window, Qt::Window));
        window->show();
        break;
    }
}

int VisibleWindowCount()
{
    int count = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = top->windowType();
        if (top->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop)
            ++count;
    }
    if (host.area) {
        for (QMdiSubWindow* sub : host.area->subWindowList()) {
            if (sub->isVisible())
                ++count;
        }
    }
    return count;
}

namespace {

// Closes one window as its close box would; false when it stays open.
bool closeInFront(QWidget* window)
{
    // The window that asks is the one in front, so that the user sees what the question is about.
    if (window->isVisible()) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(window))
            host.area->setActiveSubWindow(frame);
        else {
            window->raise();
            window->activateWindow();
        }
    }
    return window->close();
}

bool closeEachOpenWindow()
{
    QList<QPointer<QWidget>> windows;
    if (host.area) {
        const QList<QMdiSubWindow*> stacked = host.area->subWindowList(QMdiArea::StackingOrder);
        windows.append(QList<QPointer<QWidget>>(stacked.rbegin(), stacked.rend()));
    }
    for (const QPointer<QWidget>& window : openWindows()) {
        if (window && window->isWindow() && window != host.main && window->windowModality() == Qt::NonModal)
            windows.append(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        // A window may have gone with one closed before it.
        if (window && !closeInFront(window))
            return false;
    }
    return true;
}

} // namespace

bool CloseOpenWindows()
{
    const bool closed = closeEachOpenWindow();
    // The closed windows go now, before the program ends or goes on without them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return closed;
}

int ModalWindowDepth()
{
    return modalDepth;
}
