#pragma once

#include "core/print/PageDocument.h"

#include <QFont>

// The installed font that draws a document font (missing families fall back to a close free font).
QFont ResolvedPrintFont(const PrintFont& font);

// Line spacing and ascent of a document font, in points, as the page layout uses them.
struct PrintFontMetrics {
    double lineSpacing = 0;
    double ascent = 0;
};
PrintFontMetrics MeasurePrintFont(const PrintFont& font);
