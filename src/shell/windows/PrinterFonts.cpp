/*
 * Takes the installed font families and appends the name of each absent family whose metric twin
 * is installed.
 */
#include "shell/windows/PrinterFonts.h"

#include "core/fonts/DesignFont.h"

#include <QFontDatabase>

QStringList PrinterFontNames()
{
    QStringList fonts = QFontDatabase::families();
    for (const MetricTwin& twin : MetricTwins()) {
        const QString name = QLatin1String(twin.family);
        if (!fonts.contains(name) && fonts.contains(QLatin1String(twin.twin)))
            fonts.append(name);
    }
    return fonts;
}
