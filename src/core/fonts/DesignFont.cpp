#include "core/fonts/DesignFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

constexpr MetricTwin Twins[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
};

bool installed(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString fallbackFamily(const QString& family)
{
    for (const MetricTwin& twin : Twins) {
        if (family.compare(QLatin1String(twin.family), Qt::CaseInsensitive) == 0 && installed(QLatin1String(twin.twin)))
            return QLatin1String(twin.twin);
    }
    if (family.compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0)
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

std::span<const MetricTwin> MetricTwins()
{
    return Twins;
}

QFont DesignFont(const QString& family, double pointSize)
{
    QFont font(family);
    // The stand-in only draws: the font keeps the design name first, so what is saved from it (the
    // rich text's font table, a font dialog's preset) names the font the window was designed with.
    if (!installed(family))
        font.setFamilies({family, fallbackFamily(family)});
    font.setPointSizeF(pointSize);
    return font;
}
