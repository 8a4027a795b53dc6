#include "core/fonts/DesignFont.h"

#include <QFontDatabase>
#include <QStringList>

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

} // namespace

QFont DesignFont(const QString& family, double pointSize)
{
    QFont font(installed(family) ? family : fallbackFamily(family));
    font.setPointSizeF(pointSize);
    return font;
}
