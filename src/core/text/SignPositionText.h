#pragma once

#include <QString>

// A whole number in decimal digits with a sign position: a leading blank when it is not
// negative (7 gives " 7", -7 gives "-7"), as numbers turned into text are written throughout.
QString SignPositionText(qint64 value);

// An amount with a sign position, as the typed rows of entries keep theirs: "." as decimal point,
// no thousands separator, no trailing zeros, at most 15 significant digits (0 gives " 0", 12.5
// gives " 12.5", -3 gives "-3").
QString SignedNumberText(double value);
