#include "core/windows/messages/WidgetMessagePresenter.h"

#include "core/windows/messages/MESSAGG.h"

#include <QApplication>
#include <QPointer>

namespace {

// The window the box stands over: the modal window in front, whichever window is active as the box
// shows (none at all while the window manager passes the activation on). A box over another
// window could stand behind the modal one, unseen, and block it all the same.
QWidget* boxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

} // namespace

int WidgetMessagePresenter::present()
{
    // Made on the heap: a window that goes while its box waits takes the box with it.
    const QPointer<MESSAGG> box = new MESSAGG(boxOwner());
    box->exec();
    delete box.data();
    return MessageBoxResult;
}

void WidgetMessagePresenter::beep()
{
    QApplication::beep();
}
