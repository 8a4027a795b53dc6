#pragma once

// The program's entry fields, one file for each:
// - EditField: the text entry field and the key events the windows handle on it.
// - MaskedEdit: a field with an input mask; YearDateField: a date field that offers the working year.
// - NumericEdit: the number field, shown the Italian way.
// - KeyCodes: the key codes the windows' key handlers test; DecimalKey: the keypad's decimal key
//   types ",".
// - EditCommands: the edit menu's commands on whichever entry field has the focus.
// - FieldInUse: a field out of use shows grey; WholeText: a field of figures keeps its text in sight.
// Any window may use them. They stand on the focus handling (focus/) alone.

#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditCommands.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/WholeText.h"
#include "core/windows/fields/YearDateField.h"
