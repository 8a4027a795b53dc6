#include "core/windows/LeaveField.h"

#include "core/windows/ClosingButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

constexpr char ClosesWithoutSavingProperty[] = "closesWithoutSaving";

// How deep focus moves may be handed inside one another: a move, the focus a check gives back,
// what the control entered then does. A move deeper comes of handlers that pass the focus to each
// other without end, a fault of the program: it is left unhanded, logged and kept among
// FocusMovesLeftUnhanded, which the tests fail on.
constexpr int MostMovesInsideOneAnother = 4;

QStringList leftUnhanded;

QString describe(const QWidget* control)
{
    const QWidget* window = FocusWindow(control);
    if (const auto* frame = qobject_cast<const QMdiSubWindow*>(window); frame && frame->widget())
        window = frame->widget();
    return control->objectName() + QStringLiteral(" (") + (window ? window->objectName() : QString()) + u')';
}

// The focus as the enter and leave handlers last saw it, window by window, and every focus move
// handed to them. A window that is not active takes the focus without a word: a click into one of
// its fields from another window, a field the program gives the focus to while a message box goes
// away. When the window becomes active the focus comes from another window as far as the toolkit
// tells, yet it moved inside the window: the handlers take it as that move, from the control they
// saw last, so its checks on leaving run and the control reached is entered. Focus coming back to
// the control they saw last is no move at all. A move from one window to another is no move of
// either window: the control left stays its window's focus, as when the user turns to another
// program.
// The handlers also keep which controls still owe their check on leaving: a control the focus
// went into owes it until its check runs and lets the focus go. A window's confirm runs what its
// controls owe before it acts (ChecksDueAccept), so a text no check accepts never gets past a
// move the handlers did not see.
class FocusMoves : public QObject {
public:
    using Crossing = std::function<void(QWidget* old, QWidget* now)>;

    static FocusMoves& instance()
    {
        // One for each application object: tests make one after another.
        static QPointer<FocusMoves> moves;
        if (!moves)
            moves = new FocusMoves;
        return *moves;
    }

    // `crossing` sees every focus move as long as `control` lives: the moves out of it when
    // `leaving`, else those into it.
    void add(QWidget* control, bool leaving, Crossing crossing)
    {
        m_crossings.push_back({control, leaving, std::move(crossing)});
    }

    // `window` holds the focus in `control` as the handlers see it.
    void note(QWidget* window, QWidget* control)
    {
        std::erase_if(m_seen, [](const Seen& seen) { return !seen.window; });
        if (Seen* seen = find(window))
            seen->last = control;
        else
            m_seen.push_back({window, control});
    }

    // Runs the leave check of `control`. While it runs (a box it shows waits for the user) the
    // windows around the control do not close: a key that reaches the window behind the box (Esc
    // before the box is in front) would take the control away under the check that is still at
    // work on it.
    template <class Check> void checking(QWidget* control, Check&& check)
    {
        const QPointer<QWidget> before = std::exchange(m_checked, control);
        const auto done = qScopeGuard([&] { m_checked = before; });
        check();
    }

    // The focus `window` took while it was not active, handed to the handlers now.
    void settle(QWidget* window)
    {
        QWidget* const now = window->focusWidget();
        QWidget* const last = lastSeen(window);
        if (!now || !last || last == now)
            return;
        note(window, now);
        owe(now);
        hand(last, now);
    }

    // The leave checks of `control` have run: it owes them still when they kept the focus in it.
    void checked(QWidget* control)
    {
        const QWidget* const window = FocusWindow(control);
        if (window && within(control, window->focusWidget()))
            owe(control);
        else
            std::erase_if(m_due, [control](const QPointer<QWidget>& due) { return !due || due == control; });
    }

    // Runs the leave checks that the controls of `confirm`'s window owe, in the window's Tab order,
    // each as if the user left its control for `confirm`; stops at the first that keeps the focus.
    bool runDue(QWidget* confirm)
    {
        QWidget* const window = FocusWindow(confirm);
        if (!window)
            return true;
        std::erase_if(m_due, [](const QPointer<QWidget>& due) { return !due; });
        std::vector<QPointer<QWidget>> due;
        for (const QPointer<QWidget>& control : m_due) {
            if (FocusWindow(control) == window && !within(control, confirm) && control->isVisible() && control->isEnabled())
                due.push_back(control);
        }
        if (due.empty())
            return true;
        std::unordered_map<const QWidget*, int> place;
        int at = 0;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            place.emplace(w, at++);
        const auto placeOf = [&](const QWidget* control) {
            const auto found = place.find(control);
            return found == place.end() ? at : found->second;
        };
        std::stable_sort(due.begin(), due.end(), [&](const QPointer<QWidget>& a, const QPointer<QWidget>& b) {
            return placeOf(a) < placeOf(b);
        });
        const QPointer<QWidget> held(confirm);
        for (const QPointer<QWidget>& control : due) {
            if (!control || !held)
                continue;
            if (std::find(m_due.begin(), m_due.end(), control) == m_due.end())
                continue;
            hand(control, held, false);
            if (!held || window->focusWidget() != held)
                return false;
        }
        return held != nullptr;
    }

    // Whether the handlers have seen no focus in the window of `control` yet (it opens, or the
    // program showed it again).
    bool landsAfresh(const QWidget* control) { return !lastSeen(FocusWindow(control)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && m_checked && watched->isWidgetType()
            && within(static_cast<QWidget*>(watched), m_checked)) {
            event->ignore();
            return true;
        }
        // A dialog the program hides (closed, to be shown again) starts afresh when it shows
        // again: where its focus was is no move. A child window of the main window keeps where
        // its focus was until it goes, whatever hides it for a while (the main window minimised,
        // the window hidden and shown again): a click into another of its controls is a move
        // from there.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            if (Seen* seen = find(watched))
                seen->last = nullptr;
        }
        return false;
    }

private:
    FocusMoves() : QObject(qApp), m_focus(QApplication::focusWidget())
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusMoves::moved);
        qApp->installEventFilter(this);
    }

    struct Seen {
        QPointer<QWidget> window;
        QPointer<QWidget> last;
    };

    Seen* find(const QObject* window)
    {
        for (Seen& seen : m_seen) {
            if (seen.window == window)
                return &seen;
        }
        return nullptr;
    }

    QWidget* lastSeen(const QObject* window)
    {
        const Seen* seen = find(window);
        return seen ? seen->last.data() : nullptr;
    }

    // The move is taken from the focus the handlers saw last to the focus as it is, not from the
    // notice: another receiver of the same notice (a child window's frame taking the focus hands
    // it on to its control) may have moved the focus on before the handlers hear of it, and its
    // notice then comes first.
    void moved()
    {
        QWidget* const old = m_focus;
        QWidget* const now = QApplication::focusWidget();
        if (now == old)
            return;
        m_focus = now;
        if (!now)
            return;
        QWidget* const window = FocusWindow(now);
        // From another window: the move inside this one from where its focus was, a click straight
        // into another of its controls or the focus the program gave it while it was not active.
        QWidget* const from = old && FocusWindow(old) == window ? old : lastSeen(window);
        note(window, now);
        owe(now);
        if (from && from != now && FocusWindow(from) == window)
            hand(from, now);
    }

    // The controls with a check on leaving that `focus` lies in owe it. A button's leave handler
    // only passes the focus on: it is no check.
    void owe(QWidget* focus)
    {
        for (const Watch& watch : m_crossings) {
            if (!watch.leaving || !watch.control || !within(watch.control, focus) || qobject_cast<QAbstractButton*>(watch.control))
                continue;
            if (std::find(m_due.begin(), m_due.end(), watch.control) == m_due.end())
                m_due.emplace_back(watch.control);
        }
    }

    // Hands a move to the handlers: those on leaving first, then, unless a check kept the focus
    // from `now` (or `entering` is false), those on entering, so that a refused move leaves the
    // control it was heading to as it was.
    void hand(QWidget* old, QWidget* now, bool entering = true)
    {
        if (m_handing >= MostMovesInsideOneAnother) {
            const QString move = describe(old) + QStringLiteral(" -> ") + describe(now);
            qCritical("A focus move lay too deep inside others and was left unhanded: %s", qUtf8Printable(move));
            leftUnhanded << move;
            return;
        }
        if (m_handing == 0)
            std::erase_if(m_crossings, [](const Watch& watch) { return !watch.control; });
        ++m_handing;
        const auto done = qScopeGuard([this] { --m_handing; });
        // Handlers may make controls of their own: those see only the moves that come after.
        const QPointer<QWidget> from(old), to(now);
        const std::size_t count = m_crossings.size();
        for (const bool leaving : {true, false}) {
            if (!leaving && (!entering || !to || !holdsItsWindowsFocus(to)))
                return;
            for (std::size_t i = 0; i < count && from && to; ++i) {
                const Watch watch = m_crossings[i];
                if (watch.control && watch.leaving == leaving)
                    watch.crossing(from, to);
            }
        }
    }

    static bool holdsItsWindowsFocus(QWidget* control)
    {
        const QWidget* const window = FocusWindow(control);
        return window && window->focusWidget() == control;
    }

    struct Watch {
        QPointer<QWidget> control;
        bool leaving = false;
        Crossing crossing;
    };
    std::vector<Watch> m_crossings;
    std::vector<Seen> m_seen;
    QPointer<QWidget> m_focus;    // the focus as the handlers saw it last
    QPointer<QWidget> m_checked;  // the control whose leave check runs
    std::vector<QPointer<QWidget>> m_due;  // the controls that owe their check on leaving
    int m_handing = 0;
};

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
void onFocusCrossing(QWidget* control, bool leaving, std::function<void()> handler)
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
            const QPointer<QWidget> checked(control);
            {
                ++leaveHandlersRunning;
                const auto done = qScopeGuard([] { --leaveHandlersRunning; });
                FocusMoves::instance().checking(control, handler);
            }
            if (checked)
                FocusMoves::instance().checked(checked);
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

QWidget* FocusWindow(const QWidget* control)
{
    auto* w = const_cast<QWidget*>(control);
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}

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
    const QPointer<EnterHandler> entry = new EnterHandler(control, std::move(handler));
    onFocusCrossing(control, false, [entry] {
        if (entry)
            entry->run();
    });
}

void SettleFocus(QWidget* control)
{
    if (QWidget* window = FocusWindow(control))
        FocusMoves::instance().settle(window);
}

bool ChecksDueAccept(QWidget* confirm)
{
    return FocusMoves::instance().runDue(confirm);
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

QStringList FocusMovesLeftUnhanded()
{
    return leftUnhanded;
}

void ForgetFocusMovesLeftUnhanded()
{
    leftUnhanded.clear();
}
