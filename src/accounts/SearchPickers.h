#pragma once

#include "core/SearchTexts.h"

#include <QString>
#include <QStringList>

// The search pickers "ricerca1" to "ricerca8": the lists of accounts an entry field offers on F5,
// read from the chart of accounts of the chosen company and year, starting at the field's text.
// The hand-over with the field: SearchPrefixText and PickedSearchText (SearchTexts.h).

constexpr int FirstSearchPicker = 1;
constexpr int LastSearchPicker = 8;

// The window name of picker `number`: "ricerca1" ...
QString SearchPickerName(int number);

// The wide pickers (customers, suppliers, both) show the town beside the name and answer the name
// alone, padded to 30 characters.
bool IsWideSearchPicker(int number);

// The lines of picker `number` for the typed text, as the list stores them ("&" doubled): the
// account whose name (behind the picker's tag) equals the text, when there is one, then up to
// `maxLines` accounts of the picker's kind that follow it in name order ("ricerca1": one more;
// the agents' picker lists every agent and ignores the text). Reads a bounded number of records,
// locks nothing and reports only a failure to position the read.
QStringList SearchPickerLines(int number, const QString& typed, int maxLines);

// The name a stored line answers: "&&" made single again; the wide pickers keep 30 characters.
QString SearchPickerAnswer(int number, const QString& line);

// How many lines a picker reads forward, as the settings say.
int SearchListLength();
