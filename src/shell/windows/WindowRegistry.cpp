#include "shell/windows/WindowRegistry.h"

#include "shell/windows/MDIForm1.h"

#include <QApplication>
#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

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

int modalDepth = 0;

void bringForward(QWidget* window)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        sub->mdiArea()->setActiveSubWindow(sub);
        return;
    }
    window->raise();
    window->activateWindow();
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
    openWindows().insert(name, window);
    return window;
}

} // namespace

void RegisterWindow(const QString& name, WindowFactory factory)
{
    factories().insert(name, std::move(factory));
    if (MDIForm1* main = MainWindow())
        main->refreshCommandStates();
}

bool IsWindowRegistered(const QString& name)
{
    return factories().contains(name);
}

QWidget* OpenWindow(const QString& name)
{
    return openWindows().value(name);
}

void ShowWindow(const QString& name, menu_table::Shown how)
{
    if (QWidget* open = OpenWindow(name)) {
        bringForward(open);
        return;
    }
    MDIForm1* main = MainWindow();
    QWidget* window = create(name);
    switch (how) {
    case menu_table::Shown::Child: {
        QMdiSubWindow* sub = main->mdiArea()->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself takes its frame in the main window's area with it.
        QObject::connect(window, &QObject::destroyed, sub, &QMdiSubWindow::close);
        sub->show();
        main->mdiArea()->setActiveSubWindow(sub);
        break;
    }
    case menu_table::Shown::Modal: {
        window->setParent(main, Qt::Dialog);
        window->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        ++modalDepth;
        loop.exec();
        --modalDepth;
        break;
    }
    case menu_table::Shown::Free:
    case menu_table::Shown::None:
        window->setParent(main, Qt::Window);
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
    if (MDIForm1* main = MainWindow()) {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (sub->isVisible())
                ++count;
        }
    }
    return count;
}

int ModalWindowDepth()
{
    return modalDepth;
}
