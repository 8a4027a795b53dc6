#include "core/windows/focus/ChildWindowFrame.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace {

bool takesFocus(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
}

} // namespace

QMdiSubWindow* AddChildWindow(QMdiArea* area, QWidget* window, Qt::WindowFlags flags)
{
    // Reparenting drops the control the window's focus is in; the area gives it back.
    QWidget* const held = window->focusWidget();
    auto* frame = new QMdiSubWindow(nullptr, flags);
    frame->setWidget(window);
    // A frame that took the focus by Tab would hand it on to the next control whenever the window
    // comes back.
    frame->setFocusPolicy(Qt::ClickFocus);
    // The window about to come to the front takes the focus before the area sends the window in
    // front to the back. The area remembers where a window's focus was when it went to the back,
    // and only until it next gives it back; a window that came to the front by a click straight
    // into one of its controls keeps that memory, and would later come back to that control
    // rather than the one the user left since. With the focus already gone, the area remembers
    // nothing and the window comes back to the control that holds its focus.
    QObject::connect(frame, &QMdiSubWindow::aboutToActivate, frame, [frame] {
        if (frame->isAncestorOf(QApplication::focusWidget()))
            return;
        QWidget* const control = frame->widget() ? frame->widget()->focusWidget() : nullptr;
        if (takesFocus(control))
            control->setFocus(Qt::OtherFocusReason);
        else
            frame->setFocus(Qt::OtherFocusReason);
    });
    area->addSubWindow(frame);
    if (held)
        held->setFocus();
    return frame;
}
