#pragma once

#include <QString>

#include <array>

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

// The same figures in a fixed buffer, for callers that write many numbers (report lines) and
// should not pay for text allocations. Decimals are limited to MaxDecimals.
struct DecimalFigures {
    static constexpr int MaxDecimals = 20;

    bool negative = false;
    int integerLength = 0;  // digits before the decimals: at least one, no leading zeros but a lone "0"
    int decimals = 0;
    std::array<char, 330> digits{};  // the integer digits followed by the decimals

    static DecimalFigures fromDouble(double value, int decimals, HalfRounding halves = HalfRounding::AwayFromZero);
    static DecimalFigures fromScaled(qint64 units, int scale, int decimals);

    const char* integerPart() const { return digits.data(); }
    const char* fractionPart() const { return digits.data() + integerLength; }
};
