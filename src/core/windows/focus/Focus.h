#pragma once

// The program's focus handling, one file for each mechanism:
// - FocusMoves: the one watcher of focus moves inside a window, and what the folder's files call
//   of each other (internal to this folder).
// - LeaveField: onLeave and onEnter, a field's rule and conveniences run as the user leaves it,
//   and what runs as the user enters one; FocusWentOnByTab, for a move on that only Tab makes.
// - FieldRules: a field's validity rule, and the confirm that runs the rules of the fields a
//   button reads before it acts (RulesAccept, ConfirmReads).
// - ButtonFocus: a push button acts only from the focus, so the field left and the confirm's
//   rules decide first.
// - ClosingButtons: the buttons that close a window without saving, which no rule stops.
// - SelectOnEntry: entering a field selects its text.
// - ChildWindowFrame: a child window of the main window's area comes back to the control it held.
// - CloseOnEscape: Esc closes a window unless a box stands in front of it.
// - WorkedOutFigures: a figure worked out from fields typed is shown before a confirm stores it.
// - LoadedName: what a window loaded for the name in a field, which its confirm acts on.

#include "core/windows/focus/ButtonFocus.h"
#include "core/windows/focus/ChildWindowFrame.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "core/windows/focus/ClosingButtons.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/LoadedName.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "core/windows/focus/WorkedOutFigures.h"
