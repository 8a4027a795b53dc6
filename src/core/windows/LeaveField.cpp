#include "core/windows/LeaveField.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

// Leave handlers now running. A handler that gives the focus back to its control sends it through
// the control it was heading to, which the user never left: its own handler is not run, or two
// controls that both refuse their text would take the focus back from each other without end.
int leaveHandlersRunning = 0;

// Runs `handler` when the focus crosses the edge of `control` (out of it when `leaving`, into it
// otherwise) and the widget on the far side belongs to the same window and is no popup.
void onFocusCrossing(QWidget* control, bool leaving, std::function<void()> handler)
{
    // The frame around the control that holds the focus it took from the control.
    auto heldBy = std::make_shared<QPointer<QWidget>>();
    QObject::connect(qApp, &QApplication::focusChanged, control,
        [control, leaving, heldBy, handler = std::move(handler)](QWidget* old, QWidget* now) {
            // The focus going on from that frame to another place of the window leaves the control
            // now: a text refused there does not get past the check by way of the frame.
            if (leaving && old && old == *heldBy && now && now->window() == control->window()) {
                *heldBy = nullptr;
                old = control;
            }
            QWidget* inside = leaving ? old : now;
            QWidget* outside = leaving ? now : old;
            if (!within(control, inside) || !outside || within(control, outside))
                return;
            if (outside->window() != control->window() || outside->windowType() == Qt::Popup)
                return;
            // The focus passing through a frame around the control (the child window's frame while
            // it hands the focus on) is no move to another control: acting on it would give the
            // focus back to the control and the frame would take it again, without end.
            if (outside->isAncestorOf(control)) {
                if (leaving)
                    *heldBy = outside;
                return;
            }
            if (!leaving) {
                handler();
                return;
            }
            if (leaveHandlersRunning > 0)
                return;
            ++leaveHandlersRunning;
            handler();
            --leaveHandlersRunning;
        });
}

} // namespace

void onLeave(QWidget* control, std::function<void()> handler)
{
    onFocusCrossing(control, true, std::move(handler));
}

void onEnter(QWidget* control, std::function<void()> handler)
{
    onFocusCrossing(control, false, std::move(handler));
}
