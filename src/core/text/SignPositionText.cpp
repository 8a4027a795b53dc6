#include "core/text/SignPositionText.h"

#include <cmath>

QString SignPositionText(qint64 value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

QString SignedNumberText(double value)
{
    if (value == 0)
        return QStringLiteral(" 0");
    // Whole numbers, the usual case (document numbers, protocols), without the slow general
    // conversion; they read the same.
    if (std::fabs(value) < 1e15 && std::trunc(value) == value)
        return SignPositionText(qint64(value));
    const QString digits = QString::number(value, 'g', 15);
    return value < 0 ? digits : u' ' + digits;
}
