#pragma once

#include "core/messages/Refusal.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

// A field's validity rule: from what the window holds (the field's text, and the other fields it
// depends on, a party or a date) to the refusal of that text, or none. It writes nothing, moves no
// focus, fills no other field and shows nothing: the caller tells the refusal (ShowRefusal). As the
// toolkit's QValidator, the same rule serves leaving the field and every confirm of its window. A
// field is given its rule with its leave handler, onLeave(control, rule, conveniences) (LeaveField.h).
using FieldRule = std::function<std::optional<Refusal>()>;

// The confirm, built once for all windows: a push button that acts (ActOnlyFromFocus) calls it
// once it holds the focus, before it acts. The rules of the fields it reads run in the window's
// Tab order, whether the user entered those fields or not; enabled fields count that the window
// shows, also on a tab page not in front. The first refusal is told once, its page comes to the
// front, its field takes the focus and the answer is false: the button does nothing. No convenience of leaving runs here, so nothing the window shows changes under the
// confirm. A button reads every field of its window that has a rule unless ConfirmReads says less.
// A refusal left to the confirm (Refusal::leftToTheConfirm) lets the button act: the window's
// own check tells that case.
bool RulesAccept(QWidget* confirm);

// Declares the only fields whose rules `button` runs before it acts: a button that stores nothing
// (it opens a window, plans, refreshes) reads a few fields or none ({}), and a field refusing
// elsewhere in the window does not stop it.
void ConfirmReads(QWidget* button, std::vector<QWidget*> fields);

// The first refusal among the rules of `control`, or none: for a window's own checks of a field
// the user may still be in (a row added, a value looked up).
std::optional<Refusal> FieldRefusal(const QWidget* control);
