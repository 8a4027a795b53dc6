#include "shell/windows/PrinterFonts.h"

#include <QFontDatabase>

QStringList PrinterFontNames()
{
    QStringList fonts = QFontDatabase::families();
    static const char* const twins[][2] = {
        {"Courier New", "Liberation Mono"},
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
    };
    for (const auto& twin : twins) {
        const QString name = QLatin1String(twin[0]);
        if (!fonts.contains(name) && fonts.contains(QLatin1String(twin[1])))
            fonts.append(name);
    }
    return fonts;
}
