#include "core/text/SignPositionText.h"

QString SignPositionText(qint64 value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString SignedNumberText(double value)
{
    if (value == 0)
        return QStringLiteral(" 0");
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : u' ' + digits;
}
