#pragma once

// Inside the focus handling: the one watcher of focus moves that the leave and enter handlers
// (LeaveField) and the confirm's rules (FieldRules) share, and what the folder's files call of each
// other. Not for windows: they use those mechanisms' own headers.

#include "core/windows/focus/LeaveField.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

// Gives `control` its rule, for the leave handler (onLeave) to give the confirm. A control may
// have more than one; they run in the order given.
void RegisterFieldRule(QWidget* control, FieldRule rule);

// Hands the focus the window of `control` took while it was not active (a click from another
// window straight into one of its controls) to the handlers at once, before the window is active:
// for a control that acts on the click itself (a button).
void SettleFocus(QWidget* control);

namespace focus_moves {

// Whether `widget` is `control` or lies inside it.
bool within(const QWidget* control, const QWidget* widget);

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

    // One for each application object: tests make one after another.
    static FocusMoves& instance();

    // `crossing` sees every focus move as long as `control` lives: the moves out of it when
    // `leaving`, else those into it.
    void add(QWidget* control, bool leaving, Crossing crossing);

    // `window` holds the focus in `control` as the handlers see it.
    void note(QWidget* window, QWidget* control);

    // Runs the leave check of `control`. While it runs (a box it shows waits for the user) the
    // windows around the control do not close: a key that reaches the window behind the box (Esc
    // before the box is in front) would take the control away under the check that is still at
    // work on it.
    void checking(QWidget* control, const std::function<void()>& check);

    // The focus `window` took while it was not active, handed to the handlers now.
    void settle(QWidget* window);

    // Whether `control` took the focus by Tab or Shift+Tab, the user going on through the window
    // rather than pressing it.
    bool reachedByTab(const QWidget* control) const;

    // Whether the handlers have seen no focus in the window of `control` yet (it opens, or the
    // program showed it again).
    bool landsAfresh(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusMoves();

    struct Seen {
        QPointer<QWidget> window;
        QPointer<QWidget> last;
    };
    struct Watch {
        QPointer<QWidget> control;
        bool leaving = false;
        Crossing crossing;
    };

    Seen* find(const QObject* window);
    QWidget* lastSeen(const QObject* window);
    void moved();
    void hand(QWidget* old, QWidget* now, bool entering = true);
    static bool holdsItsWindowsFocus(QWidget* control);

    std::vector<Watch> m_crossings;
    std::vector<Seen> m_seen;
    QPointer<QWidget> m_focus;    // the focus as the handlers saw it last
    QPointer<QWidget> m_checked;  // the control whose leave check runs
    QPointer<QWidget> m_reached;  // the control the last FocusIn went to, and why
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
    int m_handing = 0;
};

} // namespace focus_moves
