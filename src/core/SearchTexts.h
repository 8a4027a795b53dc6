#pragma once

#include <QString>

// What passes between a field and the account search window ("ricerca1"): the caller puts the text
// typed so far into SearchPrefixText and shows the window modally; the window leaves the chosen
// account's name in PickedSearchText, or empties it when it is left without a choice.
inline QString SearchPrefixText;
inline QString PickedSearchText;

// 1 once F5 or F9 has opened a picker from an account field; the account card windows and the
// statement window set it back to 0 when they open. While it is 1 the statement window keeps the
// name in its field when the field is entered again.
inline int SearchPickerUsed = 0;
