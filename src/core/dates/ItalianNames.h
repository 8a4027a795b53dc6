#pragma once

// The Italian month names as the program shows them, January first.
inline constexpr const char* ItalianMonthNames[12] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                                      "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
// The initials of the days of the week, Sunday first.
inline constexpr const char* ItalianDayInitials[7] = {"D", "L", "M", "M", "G", "V", "S"};
