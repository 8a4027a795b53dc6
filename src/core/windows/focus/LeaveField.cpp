#include "core/windows/focus/LeaveField.h"

#include "core/isam/StatusReport.h"
#include "core/messages/Refusal.h"
#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

using focus_moves::FocusMoves;
using focus_moves::within;

namespace {

// The enter handler of a control, kept on it so that enterAfterBox can run it.
class EnterHandler : public QObject {
public:
    EnterHandler(QWidget* control, std::function<void()> handler) : QObject(control), run(std::move(handler)) {}

    const std::function<void()> run;
};

// A leave check that shows a message box and then gives the focus back to its control (or on to
// another than `reached`, the one the user went to) does so while the box is going away and the
// window is not yet active again: the window notes the control, but no focus change comes of it,
// and when the window comes back the focus comes from the box, another window. That control is
// entered all the same, as it is when the check shows no box, so it shows what it shows on every
// entry (a date field, the year's template).
void enterAfterBox(QWidget* window, QWidget* reached)
{
    QWidget* back = window->focusWidget();
    if (!back || back == reached || back == QApplication::focusWidget())
        return;
    std::vector<QPointer<EnterHandler>> entered;
    for (QWidget* w = back; w; w = w == window ? nullptr : w->parentWidget()) {
        if (within(w, reached))
            continue;
        for (QObject* child : w->children()) {
            if (auto* entry = dynamic_cast<EnterHandler*>(child))
                entered.emplace_back(entry);
        }
    }
    const QPointer<QWidget> stays(window), held(back);
    for (const QPointer<EnterHandler>& entry : entered) {
        if (entry)
            entry->run();
    }
    // Entered here: the window coming back with the focus there is no move.
    if (stays && held)
        FocusMoves::instance().note(stays, held);
}

// Leave handlers now running. A handler that gives the focus back to its control sends it through
// the control it was heading to, which the user never left: its own handler is not run, or two
// controls that both refuse their text would take the focus back from each other without end.
int leaveHandlersRunning = 0;

// Runs `handler` when the focus crosses the edge of `control` (out of it when `leaving`, into it
// otherwise) and the widget on the far side belongs to the same window and is no popup.
void onFocusCrossing(QWidget* control, bool leaving, std::function<void(QWidget* reached)> handler)
{
    // The frame around the control that holds the focus it took from the control.
    auto heldBy = std::make_shared<QPointer<QWidget>>();
    // The control was left for a button that closes the window without saving: its check waits.
    auto pending = std::make_shared<bool>(false);
    const QPointer<QWidget> watched(control);
    FocusMoves::instance().add(control, leaving, [watched, leaving, heldBy, pending, handler = std::move(handler)](QWidget* old, QWidget* now) {
        QWidget* const control = watched;
        if (!control)
            return;
        const auto runLeaveHandler = [&handler, control, now] {
            if (leaveHandlersRunning > 0)
                return;
            const QPointer<QWidget> window = FocusWindow(control);
            const QPointer<QWidget> reached = now;
            {
                ++leaveHandlersRunning;
                const auto done = qScopeGuard([] { --leaveHandlersRunning; });
                FocusMoves::instance().checking(control, [&handler, reached] { handler(reached); });
            }
            if (window && reached)
                enterAfterBox(window, reached);
        };
        // A control that goes out of sight with its window (closed, or hidden) is not left by
        // the user: its check has nothing to hold the user in.
        if (leaving && !control->isVisible()) {
            *pending = false;
            return;
        }
        // The moves handed lie inside one window, but not always the control's.
        const bool sameWindow = FocusWindow(now) == FocusWindow(control);
        if (leaving && *pending) {
            if (!sameWindow || ClosesWithoutSavingButton(now))
                return;
            // A frame around the control taking the focus hands it on: the move is still to come.
            if (now->isAncestorOf(control))
                return;
            *pending = false;
            if (!within(control, now))
                runLeaveHandler();
            return;
        }
        // The focus going on from that frame to another place of the window leaves the control
        // now: a text refused there does not get past the check by way of the frame.
        if (leaving && old == *heldBy && sameWindow) {
            *heldBy = nullptr;
            old = control;
        }
        QWidget* inside = leaving ? old : now;
        QWidget* outside = leaving ? now : old;
        if (!within(control, inside) || within(control, outside))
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
            handler(now);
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

void onLeave(QWidget* control, FieldRule rule, std::function<void()> conveniences)
{
    if (rule)
        RegisterFieldRule(control, rule);
    const QPointer<QWidget> field(control);
    onFocusCrossing(
        control, true,
        [field, rule = std::move(rule), conveniences = std::move(conveniences)](QWidget* reached) {
            if (const std::optional<Refusal> refusal = rule ? rule() : std::nullopt) {
                // A check that found nothing it could read says why, when a side file of an
                // archive held the read back.
                if (!refusal->text.isEmpty() || !ReportSideFileInTheWay())
                    ShowRefusal(*refusal);
                if (field)
                    field->setFocus(Qt::OtherFocusReason);
                return;
            }
            // Left for a button pressed (clicked, by its key): the button acts on what the window
            // shows, so nothing is proposed or filled in under it. Tab to a button is the user
            // going on through the window. Nor when another handler of the field refused the move.
            const QWidget* const window = field ? FocusWindow(field) : nullptr;
            const bool pressed = qobject_cast<QPushButton*>(reached) && !FocusMoves::instance().reachedByTab(reached);
            if (!conveniences || pressed || !window || within(field, window->focusWidget()))
                return;
            conveniences();
        });
}

bool FocusWentOnByTab()
{
    return FocusMoves::instance().reachedByTab(QApplication::focusWidget());
}

void onEnter(QWidget* control, std::function<void()> handler)
{
    const QPointer<EnterHandler> entry = new EnterHandler(control, std::move(handler));
    onFocusCrossing(control, false, [entry](QWidget*) {
        if (entry)
            entry->run();
    });
}

void SettleFocus(QWidget* control)
{
    if (QWidget* window = FocusWindow(control))
        FocusMoves::instance().settle(window);
}

bool FocusLandsAfresh(const QWidget* control)
{
    return FocusMoves::instance().landsAfresh(control);
}

bool LeftForAnotherWindow(const QWidget* control, const QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return true;
    const QWidget* const now = QApplication::focusWidget();
    return !now || now->isAncestorOf(control) || FocusWindow(now) != FocusWindow(control);
}
