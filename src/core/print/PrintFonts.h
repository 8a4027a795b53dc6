#pragma once

#include "core/print/PageDocument.h"

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>

#include <array>

// The installed font that draws a document font (missing families fall back to a close free font).
QFont ResolvedPrintFont(const PrintFont& font);

// Line spacing and ascent of a document font, in points, as the page layout uses them.
struct PrintFontMetrics {
    double lineSpacing = 0;
    double ascent = 0;
};
PrintFontMetrics MeasurePrintFont(const PrintFont& font);

// Metrics of any font at printer resolution; one of their units is `PrinterUnitPoints` points.
QFontMetricsF PrinterResolutionMetrics(const QFont& font);
constexpr double PrinterUnitPoints = 72.0 / 1200.0;

// Widths in points of texts in one font, summed from cached letter advances: fitting a column
// over a hundred thousand cells, or a report's lines to the page, must not lay out each text.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font);
    double advance(QChar c);
    double width(QStringView text);
    // The widest of the first 256 letters.
    double widestLatin1();

private:
    QFontMetricsF m_metrics;
    std::array<double, 256> m_latin;  // negative until measured
};
