#pragma once

#include "core/windows/focus/FieldRules.h"

#include <QStringList>

#include <functional>

class QFocusEvent;
class QWidget;

// The window a control belongs to as far as its focus goes: the child window of the main window's
// area it lies in, or else its own top-level window (a dialog, a message box). The focus going to
// another such window (another child window, the main window's own controls, a menu, a box, a
// window opened from the menu) leaves no control: it is as switching to another program.
QWidget* FocusWindow(const QWidget* control);

// The leave-field idiom: a field with a check gives its validity rule apart from the conveniences
// of leaving it.
//     onLeave(field, [..] { return refusal-or-none; }, [..] { proposals, lists, focus on; });
// When the keyboard focus moves from `control` (or a widget inside it, such as an editable combo's
// entry) to another widget of the same window, `rule` runs: a refusal is told (ShowRefusal) and the
// focus goes back to the field, the move refused; else `conveniences` run (none: nullptr), unless
// the focus went to a push button pressed (clicked, by its mnemonic or Enter; not reached by
// Tab), which acts on what the window shows. A confirm of the window runs `rule` again, and never
// `conveniences` (RulesAccept, FieldRules.h).
// Nothing runs when a popup takes the focus (a combo's list, a menu) nor when the focus goes to
// another window, so the field keeps its text and stays its window's focus for when the user
// comes back, nor for a control the focus only passes through while another leave handler runs
// (one that gives the focus back to its own control). A check runs at most once for one move: the
// focus it gives back is no new move, and moves the handlers make inside one another are bounded
// (see FocusMovesLeftUnhanded). Rule and conveniences live as long as `control`. A field given
// more than one handler runs the conveniences of each only when none refused; a handler with no
// rule (nullptr) adds conveniences alone.
void onLeave(QWidget* control, FieldRule rule, std::function<void()> conveniences);

// For conveniences that send the focus on: whether the focus came where it is by Tab or Shift+Tab,
// the user going on through the window. A click, or a key that puts the focus elsewhere, goes where
// the user sent it, so that what is typed next lands in the field chosen.
bool FocusWentOnByTab();

// The other half of the idiom: `handler` runs when the keyboard focus comes into `control` from
// another widget of the same window, not when it comes back from a popup or from another window.
// A leave check that gives the focus to `control` enters it, also after showing a message box.
// The handlers on entering run after those on leaving, and not at all when a check on leaving kept
// the focus: a move refused leaves the control it was heading to as it was.
void onEnter(QWidget* control, std::function<void()> handler);

// Both halves take the focus a window was given while it was not active (a click from another
// window straight into one of its controls, which the window takes before it becomes active) as a
// move inside the window: from the control the focus was in to the one clicked, when the window
// becomes active; a button that acts on the click itself has the move handed at once (ButtonFocus).

// For a control's FocusIn: whether the focus lands in its window afresh (the window opens, or the
// program shows it again), so that no move inside the window enters the control (onEnter). Any
// other focus coming in is the window coming back to the control, which changes nothing in it, or
// a move that enters it unless the control left refuses it.
bool FocusLandsAfresh(const QWidget* control);

// For a control's FocusOut: whether the focus only turns to another window (a popup, a frame around
// the control, another child window, another program), so that the control is not left and keeps
// its text, caret and selection for when its window comes back.
bool LeftForAnotherWindow(const QWidget* control, const QFocusEvent* event);

// The focus moves left unhanded because they lay too deep inside moves the handlers made (handlers
// passing the focus to each other without end): a fault of the program, logged as it happens and
// kept here for the tests to fail on; forgotten by ForgetFocusMovesLeftUnhanded.
QStringList FocusMovesLeftUnhanded();
void ForgetFocusMovesLeftUnhanded();
