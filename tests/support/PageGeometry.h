#pragma once

#include "core/print/PageDocument.h"
#include "core/print/PrintFonts.h"

// Where a line of a composed page ends across the paper, in points, as its font lays the text out.
inline double LineRightEdge(const PageDocument& document, const PageLine& line)
{
    const QFontMetricsF metrics = PrinterResolutionMetrics(ResolvedPrintFont(document.fonts[line.font]));
    return line.x + metrics.horizontalAdvance(document.lineText(line).toString()) * PrinterUnitPoints;
}

// The right edge of the text of every line of the document, the widest first.
inline double WidestLineEdge(const PageDocument& document)
{
    double widest = 0;
    for (const Page& page : document.pages) {
        for (const PageLine& line : page.lines)
            widest = std::max(widest, LineRightEdge(document, line));
    }
    return widest;
}

// The right margin: as far from the paper's right edge as the left margin from its left edge.
inline double RightMarginEdge(const PageDocument& document)
{
    return document.setup.leftMargin + document.setup.textWidth();
}
