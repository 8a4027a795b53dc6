#include "core/windows/LeaveField.h"

#include "core/windows/ClosingButtons.h"

#include <QApplication>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

constexpr char ClosesWithoutSavingProperty[] = "closesWithoutSaving";

// The enter handler of a control, kept on it so that enterAfterBox can run it.
class EnterHandler : public QObject {
public:
    EnterHandler(QWidget* control, std::function<void()> handler) : QObject(control), run(std::move(handler)) {}

    const std::function<void()> run;
};

// A leave check that shows a message box and then gives the focus back to its control (or on to
// another than `reached`, the one the user went to) does so while the box is going away and the
// window is not yet active again: the window notes the control, but no focus change comes of it,
// and when the window comes back the focus comes from the box, another window. That control is entered all the same, as it is when the
// check shows no box, so it shows what it shows on every entry (a date field, the year's template).
void enterAfterBox(QWidget* window, QWidget* reached)
{
    QWidget* back = window->focusWidget();
    if (!back || back == reached || back == QApplication::focusWidget())
        return;
    std::vector<QPointer<EnterHandler>> entered;
    for (QWidget* w = back; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (within(w, reached))
            continue;
        for (QObject* child : w->children()) {
            if (auto* entry = dynamic_cast<EnterHandler*>(child))
                entered.emplace_back(entry);
        }
    }
    for (const QPointer<EnterHandler>& entry : entered) {
        if (entry)
            entry->run();
    }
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
    // The control was left for a button that closes the window without saving: its check waits.
    auto pending = std::make_shared<bool>(false);
    QObject::connect(qApp, &QApplication::focusChanged, control,
        [control, leaving, heldBy, pending, handler = std::move(handler)](QWidget* old, QWidget* now) {
            const auto runLeaveHandler = [&handler, control, now] {
                if (leaveHandlersRunning > 0)
                    return;
                const QPointer<QWidget> window = control->window();
                const QPointer<QWidget> reached = now;
                ++leaveHandlersRunning;
                handler();
                --leaveHandlersRunning;
                if (window && reached)
                    enterAfterBox(window, reached);
            };
            // A control that goes out of sight with its window (closed, or hidden) is not left
            // by the user: its check has nothing to hold the user in.
            if (leaving && !control->isVisible()) {
                *pending = false;
                return;
            }
            if (leaving && *pending) {
                if (!now || now->window() != control->window() || now->windowType() == Qt::Popup
                    || ClosesWithoutSavingButton(now))
                    return;
                *pending = false;
                if (!within(control, now))
                    runLeaveHandler();
                return;
            }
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
            if (ClosesWithoutSavingButton(outside) && leaveHandlersRunning == 0) {
                *pending = true;
                return;
            }
            runLeaveHandler();
        });
}

} // namespace

void onLeave(QWidget* control, std::function<void()> handler)
{
    onFocusCrossing(control, true, std::move(handler));
}

void ClosesWithoutSaving(QWidget* control)
{
    control->setProperty(ClosesWithoutSavingProperty, true);
}

bool ClosesWithoutSavingButton(const QWidget* control)
{
    return control && control->property(ClosesWithoutSavingProperty).toBool();
}

void onEnter(QWidget* control, std::function<void()> handler)
{
    auto* entry = new EnterHandler(control, std::move(handler));
    onFocusCrossing(control, false, [entry] { entry->run(); });
}
