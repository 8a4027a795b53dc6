#pragma once

#include "assets/DepreciationPlan.h"
#include "core/windows/look/Twips.h"

class CheckBox;
class EditField;
class MaskedEdit;
class NumericEdit;
class QWidget;

// The fields an asset's data is typed into, the same in the registration and the change windows.

// The caption of a field or box, 240 twips above it and as wide.
void CaptionAbove(QWidget* window, const char* name, const TwipsRect& field, const char* caption);

// A text field taking at most `length` characters.
EditField* AssetTextField(QWidget* window, const char* name, const TwipsRect& place, int length);
// An amount or a rate field, two decimals.
NumericEdit* AssetNumberField(QWidget* window, const char* name, const TwipsRect& place);

// The date field: a date that is none is refused (its rule); left empty or at its mask it takes
// today's date, and a confirm takes it so (AssetDateShown).
void AssetDateField(MaskedEdit* date);
QString AssetDateShown(const MaskedEdit* date);

// "Importo da ammort." follows the amount and what is already depreciated as they are left; a
// negative amount already depreciated counts as 0, so nothing more than the amount is ever to
// depreciate.
void AssetAmountFields(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate);
// For a confirm that reads "Importo da ammort.": works it out as leaving the amounts does when
// either was typed since it was last worked out (a button pressed from the amount leaves it
// without that); else it stays as shown, loaded or typed.
void WorkOutToDepreciate(NumericEdit* amount, NumericEdit* alreadyDepreciated, NumericEdit* toDepreciate);

// The rate field's rule: a rate outside 2 to 100 is refused.
void AssetRateField(NumericEdit* rate);

// The figures the plan is computed from, as the fields hold them.
PlanFields PlanFieldsOf(const NumericEdit* amount, const NumericEdit* alreadyDepreciated, const NumericEdit* toDepreciate,
                        const NumericEdit* rate, const MaskedEdit* date, const CheckBox* halfFirstYear);
