/*
 * Formats counter values as record keys, two of them padded with zeros and one led by its sign
 * position.
 */
#include "core/counters/CounterKeys.h"

#include "core/text/SignPositionText.h"

QString EightDigitKey(std::int32_t value)
{
    return QStringLiteral("%1").arg(value, 8, 10, QChar(u'0'));
}

QString FiveDigitKey(std::int32_t value)
{
    // Five is the least width: 51 gives 00051, while 123456 keeps its six digits.
    return QStringLiteral("%1").arg(value, 5, 10, QChar(u'0'));
}

QString BlankLedKey(std::int32_t value)
{
    return SignPositionText(value);
}
