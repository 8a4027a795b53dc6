#pragma once

#include <QString>

// The caller's side of the search pickers, for the F5 and F9 keys of entry fields.

// Hands `typed` to the picker (SearchPrefixText), shows it modally and returns the name chosen,
// or an empty text when it was left without a choice.
QString ShowSearchPicker(const QString& picker, const QString& typed);

// Shows the most-used accounts ("RICERCAF") modally, without handing it a text, and returns the
// name chosen or an empty text.
QString ShowFrequentAccountsPicker();
