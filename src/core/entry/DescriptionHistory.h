#pragma once

#include <QString>

// Keeps the description of a registered entry in the description history ("dx"), from which the
// description fields of the entry windows complete what the user types. A blank description is
// not kept; one typed again is kept once. The text is kept as typed, blanks included; a failed
// write is not reported: the description is simply not kept.
void AddDescriptionToHistory(const QString& description);
