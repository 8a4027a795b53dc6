#pragma once

#include <QString>

// How a figure that lies exactly halfway is rounded: away from zero (2,5 to 3, -2,5 to -3), or to
// the even digit (2,5 to 2, 3,5 to 4).
enum class HalfRounding { AwayFromZero, ToEven };

// A number written out in decimal digits with a fixed number of decimals, rounded half away from
// zero unless asked otherwise. Every conversion from a double goes through its 15 significant
// digits, so that 2.675 or 0.1 + 0.2 round as the decimal figures a bookkeeper typed, not as
// their binary neighbours.
struct DecimalDigits {
    bool negative = false;     // never set when every digit is zero
    QString integerDigits;     // at least one digit, no leading zeros but a lone "0"
    QString fractionDigits;    // exactly the requested number of decimals

    static DecimalDigits fromDouble(double value, int decimals, HalfRounding halves = HalfRounding::AwayFromZero);
    // `units` counted in 10^-scale, e.g. cents with scale 2.
    static DecimalDigits fromScaled(qint64 units, int scale, int decimals);
};
