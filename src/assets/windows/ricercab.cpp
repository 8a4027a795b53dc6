/*
 * Fills the picker with asset descriptions as it is built and turns the chosen line into its
 * answer.
 */
#include "assets/windows/ricercab.h"

#include "accounts/SearchPickers.h"
#include "assets/AssetPicker.h"
#include "core/SearchTexts.h"

ricercab::ricercab() : PickerWindow({0, 0, 4335, 2175}, {120, 120, 4095, 1920})
{
    fill(AssetPickerLines(SearchPrefixText, SearchListLength()), 0);
}

QString ricercab::answer(const QString& line)
{
    return AssetPickerAnswer(line);
}
