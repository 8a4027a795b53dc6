#pragma once

// Inside the focus handling: the one watcher of focus moves that the leave and enter handlers
// (LeaveField) and the confirm's rules (FieldRules) share. Not for windows: they use those mechanisms' own headers.

#include "core/windows/focus/LeaveField.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace focus_moves {

bool within(const QWidget* control, const QWidget* widget);

// How deep focus moves may be handed inside one another: a move, the focus a check gives back,
// what the control entered then does. A move deeper comes of handlers that pass the focus to each
// other without end, a fault of the program: it is left unhanded, logged and kept among
// FocusMovesLeftUnhanded, which the tests fail on.
constexpr int MostMovesInsideOneAnother = 4;

// Notes a move left unhanded (see FocusMovesLeftUnhanded).
void leaveUnhanded(const QWidget* old, const QWidget* now);

// `controls` in the Tab order of `window`; a control the chain does not name (a composite one)
// takes the place of the first widget inside it, and one with none goes last.
void SortInTabOrder(QWidget* window, std::vector<QPointer<QWidget>>& controls);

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
        hand(last, now);
    }

    // Whether `control` took the focus by Tab or Shift+Tab, the user going on through the window
    // rather than pressing it.
    bool reachedByTab(const QWidget* control) const
    {
        return m_reached == control && (m_reason == Qt::TabFocusReason || m_reason == Qt::BacktabFocusReason);
    }

    // Whether the handlers have seen no focus in the window of `control` yet (it opens, or the
    // program showed it again).
    bool landsAfresh(const QWidget* control) { return !lastSeen(FocusWindow(control)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            m_reached = static_cast<QWidget*>(watched);
            m_reason = static_cast<QFocusEvent*>(event)->reason();
        }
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
        if (from && from != now && FocusWindow(from) == window)
            hand(from, now);
    }

    // Hands a move to the handlers: those on leaving first, then, unless a check kept the focus
    // from `now` (or `entering` is false), those on entering, so that a refused move leaves the
    // control it was heading to as it was.
    void hand(QWidget* old, QWidget* now, bool entering = true)
    {
        if (m_handing >= MostMovesInsideOneAnother) {
            leaveUnhanded(old, now);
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
    QPointer<QWidget> m_reached;  // the control the last FocusIn went to, and why
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    int m_handing = 0;
};


} // namespace focus_moves
