#pragma once

#include <QString>

// What passes between a field and the account search window ("ricerca1"): the caller puts the text
// typed so far into SearchPrefixText and shows the window modally; the window leaves the chosen
// account's name in PickedSearchText, or empties it when it is left without a choice.
inline QString SearchPrefixText;
inline QString PickedSearchText;
