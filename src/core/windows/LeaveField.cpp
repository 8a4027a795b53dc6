#include "core/windows/LeaveField.h"

#include "core/windows/ClosingButtons.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool within(const QWidget* control, const QWidget* widget)
{
    return widget && (widget == control || control->isAncestorOf(widget));
}

constexpr char ClosesWithoutSavingProperty[] = "closesWithoutSaving";

// How deep focus moves may be handed inside one another: a move, the focus a check gives back,
// what the control entered again does. A move handed deeper is left to the toolkit as it is, so
// that no chain of checks and focus changes can call itself without end.
constexpr int MostMovesInsideOneAnother = 4;
// How often the focus is put back without a word for one key press, click or activation.
constexpr int MostFocusPutBack = 3;

// Runs `step` counting it in `running` for as long as it runs, also when it throws.
template <class Step> void counted(int& running, Step&& step)
{
    struct Count {
        int& running;
        explicit Count(int& r) : running(r) { ++running; }
        ~Count() { --running; }
    } count(running);
    step();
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

    // `crossing` sees every focus move as long as `control` lives.
    void add(QWidget* control, Crossing crossing) { m_crossings.push_back({control, std::move(crossing)}); }

    // `window` holds the focus in `control` as the handlers see it; `givenBack` when a check gave
    // it back there while the window was not active.
    void note(QWidget* window, QWidget* control, bool givenBack = false)
    {
        std::erase_if(m_seen, [](const Seen& seen) { return !seen.window; });
        if (Seen* seen = find(window))
            *seen = {window, control, givenBack};
        else
            m_seen.push_back({window, control, givenBack});
    }

    // Runs the leave check of `control`. While it runs (a box it shows waits for the user) the
    // windows around the control do not close: a key that reaches the window behind the box (Esc,
    // Ctrl+F4) would take the control away under the check that is still at work on it.
    template <class Check> void checking(QWidget* control, Check&& check)
    {
        m_checking.push_back(control);
        struct Done {
            std::vector<QPointer<QWidget>>& checking;
            ~Done() { checking.pop_back(); }
        } done{m_checking};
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
        hand(last, now);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Close:
            if (watched->isWidgetType() && holdsCheckedControl(static_cast<QWidget*>(watched))) {
                event->ignore();
                return true;
            }
            break;
        case QEvent::Hide:
            // A window hidden starts afresh when it shows again: where its focus was is no move.
            if (Seen* seen = find(watched))
                seen->last = nullptr;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWidgetType())
                m_pressed = static_cast<QWidget*>(watched);
            m_putBack = 0;
            break;
        case QEvent::KeyPress:
            m_pressed = nullptr;
            m_putBack = 0;
            break;
        case QEvent::WindowActivate:
            m_putBack = 0;
            break;
        case QEvent::FocusIn:
            // Sent before the toolkit tells of the change.
            if (watched->isWidgetType()) {
                m_reasonFor = static_cast<QWidget*>(watched);
                m_reason = static_cast<QFocusEvent*>(event)->reason();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    FocusMoves() : QObject(qApp)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusMoves::moved);
        qApp->installEventFilter(this);
    }

    struct Seen {
        QPointer<QWidget> window;
        QPointer<QWidget> last;
        bool givenBack = false;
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

    void moved(QWidget* old, QWidget* now)
    {
        // A change the focus has already moved on from (another receiver of the same notice moved
        // it, and the handlers saw that move first) is over: handing it now would act on a focus
        // that no longer is.
        if (!now || now != QApplication::focusWidget())
            return;
        QWidget* const window = FocusWindow(now);
        QWidget* const last = lastSeen(window);
        const Seen* const seen = find(window);
        const bool givenBack = seen && seen->givenBack;
        if (m_restoring || (old && FocusWindow(old) == window)) {
            note(window, now);
            if (!m_restoring)
                hand(old, now);
            return;
        }
        // The focus comes from another window.
        if (!last || last == now || FocusWindow(last) != window) {
            note(window, now);
            return;
        }
        // A child window's frame that took the focus by Tab once hands it on to its next control
        // whenever the toolkit brings the window back (the main window active again after a box,
        // the child window activated): the user went nowhere, the focus goes back where it was,
        // the control a check gave it back to.
        const Qt::FocusReason reason = m_reasonFor == now ? m_reason : Qt::OtherFocusReason;
        const bool handedOn = givenBack || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        if (!window->isWindow() && !clicked(now) && handedOn && takesFocus(last)) {
            putBack(last);
            return;
        }
        // A click straight into another control of the window, or the focus the program gave it
        // while it was not active: the move from where its focus was.
        note(window, now);
        hand(last, now);
    }

    bool holdsCheckedControl(const QWidget* window) const
    {
        return std::any_of(m_checking.begin(), m_checking.end(),
                           [window](const QPointer<QWidget>& control) { return control && within(window, control); });
    }

    // The control took the focus from a mouse press, or was pressed (or a part of it) while its
    // window was not active, and no key since.
    bool clicked(const QWidget* control) const
    {
        return (m_reasonFor == control && m_reason == Qt::MouseFocusReason) || (m_pressed && within(control, m_pressed));
    }

    void hand(QWidget* old, QWidget* now)
    {
        if (m_handing >= MostMovesInsideOneAnother)
            return;
        if (m_handing == 0)
            std::erase_if(m_crossings, [](const Watch& watch) { return !watch.control; });
        counted(m_handing, [&] {
            // Handlers may make controls of their own: those see only the moves that come after.
            const QPointer<QWidget> from(old), to(now);
            const std::size_t count = m_crossings.size();
            for (std::size_t i = 0; i < count && from && to; ++i) {
                const Watch watch = m_crossings[i];
                if (watch.control)
                    watch.crossing(from, to);
            }
        });
    }

    // The focus put back on `control` without a word. The toolkit may take it away again in
    // answer; a few times for one key press, click or activation, and then no more, so that the
    // two never pass it to and fro without end.
    void putBack(QWidget* control)
    {
        if (m_restoring > 0 || m_putBack >= MostFocusPutBack)
            return;
        ++m_putBack;
        counted(m_restoring, [control] { control->setFocus(Qt::OtherFocusReason); });
    }

    static bool takesFocus(const QWidget* control)
    {
        return control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus;
    }

    struct Watch {
        QPointer<QWidget> control;
        Crossing crossing;
    };
    std::vector<Watch> m_crossings;
    std::vector<Seen> m_seen;
    std::vector<QPointer<QWidget>> m_checking;  // the controls whose leave checks run
    int m_handing = 0;
    int m_restoring = 0;  // the focus is being put back where the window held it
    int m_putBack = 0;    // times it was put back since the last key press, click or activation
    QPointer<QWidget> m_pressed;  // the widget the mouse last pressed
    QPointer<QWidget> m_reasonFor;  // the widget the focus last came into, and why
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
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
        FocusMoves::instance().note(stays, held, true);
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
    FocusMoves::instance().add(control, [watched, leaving, heldBy, pending, handler = std::move(handler)](QWidget* old, QWidget* now) {
        QWidget* const control = watched;
        if (!control)
            return;
        const auto runLeaveHandler = [&handler, control, now] {
            if (leaveHandlersRunning > 0)
                return;
            const QPointer<QWidget> window = FocusWindow(control);
            const QPointer<QWidget> reached = now;
            counted(leaveHandlersRunning, [&] { FocusMoves::instance().checking(control, handler); });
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
    auto* entry = new EnterHandler(control, std::move(handler));
    onFocusCrossing(control, false, [entry] { entry->run(); });
}

void SettleFocus(QWidget* control)
{
    if (QWidget* window = FocusWindow(control))
        FocusMoves::instance().settle(window);
}
