#pragma once

#include <QString>

// The print settings, set by the start-up and again by the parameters window; every report reads them.
inline QString PrintFontName = QStringLiteral("Courier New");
inline int PrintFontSize = 10;                  // points
inline int PrintLinesPerPage = 65;
inline QString PrintTopMarginText = QStringLiteral("10mm");  // millimetres followed by "mm"
inline QString PrintLeftMarginText = QStringLiteral("10mm");
