#pragma once

#include <QString>

// Run-wide values set by the start-up and by the company choice, read everywhere.
inline QString DataPath;     // the data directory, always ending in "/"
inline QString CompanyCode;  // the chosen company, two capital letters
inline QString CurrentYear;  // the chosen accounting year, four digits
inline QString TodayText;    // the start date of the run, "dd/mm/yyyy" (not renewed past midnight)

// Print settings, set by the start-up and again by the parameters window; every report reads them.
inline QString PrintFontName = QStringLiteral("Courier New");
inline int PrintFontSize = 10;                  // points
inline int PrintLinesPerPage = 65;
inline QString PrintTopMarginText = QStringLiteral("10mm");  // millimetres followed by "mm"
inline QString PrintLeftMarginText = QStringLiteral("10mm");

