#include "core/text/SignPositionText.h"

QString SignPositionText(qint64 value)
{
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}
