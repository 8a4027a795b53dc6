#pragma once

#include <QString>

// The Italian month names, 1 to 12: "Gennaio" to "Dicembre"; set once by the start-up.
inline QString MonthNames[13];
