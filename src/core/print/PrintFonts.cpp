#include "core/print/PrintFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>

namespace {

bool installed(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString fallbackFamily(const QString& family)
{
    if (family.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0) {
        const QString metricTwin = QStringLiteral("Liberation Mono");
        return installed(metricTwin) ? metricTwin : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

// Metrics are taken at printer resolution so that screen hinting does not round them.
constexpr double MeasureDpi = 1200.0;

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
    QFont resolved(installed(font.name) ? font.name : fallbackFamily(font.name));
    resolved.setPointSizeF(font.pointSize > 0 ? font.pointSize : 10);
    resolved.setBold(font.bold);
    return resolved;
}

PrintFontMetrics MeasurePrintFont(const PrintFont& font)
{
    const QFontMetricsF metrics(ResolvedPrintFont(font), &measuringDevice());
    const double toPoints = 72.0 / measuringDevice().logicalDpiY();
    return {metrics.lineSpacing() * toPoints, metrics.ascent() * toPoints};
}
