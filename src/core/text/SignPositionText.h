#pragma once

#include <QString>

// A whole number in decimal digits with a sign position: a leading blank when it is not
// negative (7 gives " 7", -7 gives "-7"), as numbers turned into text are written throughout.
QString SignPositionText(qint64 value);
