/*
 * Measures fonts against a tiny image set to printer resolution and converts the results to
 * points, so that layout does not depend on the screen. A PrintFont is first resolved to a QFont,
 * whose metrics serve line spacing and ascent or feed the cached letter widths.
 */
#include "core/print/PrintFonts.h"

#include "core/fonts/DesignFont.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>

namespace {

// Metrics are taken at printer resolution so that screen hinting does not round them.
constexpr double MeasureDpi = 72.0 / PrinterUnitPoints;

// One pixel is enough, since only the resolution matters: 1200 / 0.0254 is rounded to 47244 dots
// per metre. The static image is built once and outlives the metrics made from it.
const QImage& measuringDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = static_cast<int>(MeasureDpi / 0.0254 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

} // namespace

QFont ResolvedPrintFont(const PrintFont& font)
{
    QFont resolved = DesignFont(font.name, font.pointSize);
    resolved.setBold(font.bold);
    resolved.setItalic(font.italic);
    resolved.setUnderline(font.underline);
    resolved.setStrikeOut(font.strikeout);
    return resolved;
}

QFontMetricsF PrinterResolutionMetrics(const QFont& font)
{
    return QFontMetricsF(font, &measuringDevice());
}

PrintFontMetrics MeasurePrintFont(const PrintFont& font)
{
    const QFontMetricsF metrics = PrinterResolutionMetrics(ResolvedPrintFont(font));
    return {metrics.lineSpacing() * PrinterUnitPoints, metrics.ascent() * PrinterUnitPoints};
}

CharacterAdvances::CharacterAdvances(const QFont& font) : m_metrics(PrinterResolutionMetrics(font))
{
    m_latin.fill(-1);
}

double CharacterAdvances::advance(QChar c)
{
    if (c.unicode() < m_latin.size()) {
        double& cached = m_latin[c.unicode()];
        // Negative means not yet measured, so a letter of zero width is cached too. Characters
        // from 256 up are measured at each call.
        if (cached < 0)
            cached = m_metrics.horizontalAdvance(c) * PrinterUnitPoints;
        return cached;
    }
    return m_metrics.horizontalAdvance(c) * PrinterUnitPoints;
}

// Letters are summed one by one, so kerning between neighbours is not counted.
double CharacterAdvances::width(QStringView text)
{
    double width = 0;
    for (QChar c : text)
        width += advance(c);
    return width;
}

double CharacterAdvances::widestLatin1()
{
    double widest = 0;
    // The first call measures whatever is missing among the 256 letters; later calls read the
    // cache.
    for (char16_t c = 0; c < m_latin.size(); ++c)
        widest = std::max(widest, advance(QChar(c)));
    return widest;
}
