/*
 * Left-pads document numbers with zeros, the five-digit form also following the register to make a
 * key.
 */
#include "documents/DocumentHeader.h"

QString SixDigitNumber(const QString& number)
{
    return number.rightJustified(6, QLatin1Char('0'));
}

QString FiveDigitNumber(const QString& number)
{
    // Longer numbers are not cut; an empty one gives "00000".
    return number.rightJustified(5, QLatin1Char('0'));
}

QString RegisterAndNumber(const QString& vatRegister, const QString& number)
{
    return vatRegister + FiveDigitNumber(number);
}
