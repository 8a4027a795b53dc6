#include "core/money/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Rounds the magnitude written in `digits` (`count` of them, the point after `integerLength` of
// them, which may be <= 0 or beyond the digits) to `decimals` places.
DecimalFigures roundFigures(bool negative, const char* digits, int count, int integerLength, int decimals,
                            HalfRounding halves = HalfRounding::AwayFromZero)
{
    DecimalFigures r;
    r.decimals = std::clamp(decimals, 0, DecimalFigures::MaxDecimals);
    // The kept digits: the whole part (zero-padded when the point lies beyond the digits), then
    // the decimals (zero-padded before the digits when the point lies before them).
    char* out = r.digits.data();
    int length = 0;
    const auto digitAt = [&](int position) { return position >= 0 && position < count ? digits[position] : '0'; };
    if (integerLength <= 0)
        out[length++] = '0';
    for (int i = 0; i < integerLength; ++i)
        out[length++] = digitAt(i);
    for (int i = 0; i < r.decimals; ++i)
        out[length++] = digitAt(integerLength + i);
    const int firstDropped = integerLength + r.decimals;
    bool roundUp = firstDropped < count && digitAt(firstDropped) >= '5';
    if (roundUp && halves == HalfRounding::ToEven && digitAt(firstDropped) == '5'
        && std::all_of(digits + std::max(firstDropped + 1, 0), digits + count, [](char c) { return c == '0'; }))
        roundUp = (out[length - 1] - '0') % 2 == 1;
    if (roundUp) {
        int i = length - 1;
        for (; i >= 0 && out[i] == '9'; --i)
            out[i] = '0';
        if (i < 0) {
            std::copy_backward(out, out + length, out + length + 1);
            out[0] = '1';
            ++length;
        } else {
            ++out[i];
        }
    }
    // No leading zeros in the whole part, but a lone "0".
    int whole = length - r.decimals;
    int skip = 0;
    while (skip < whole - 1 && out[skip] == '0')
        ++skip;
    std::copy(out + skip, out + length, out);
    length -= skip;
    whole -= skip;
    r.integerLength = whole;
    r.negative = negative && std::any_of(out, out + length, [](char c) { return c != '0'; });
    return r;
}

// `units` counted in 10^-scale, rounded to `decimals`.
DecimalFigures scaledFigures(qint64 units, int scale, int decimals, HalfRounding halves = HalfRounding::AwayFromZero)
{
    // The magnitude of the most negative value still fits once written as unsigned.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, magnitude);
    const int count = int(written.ptr - digits);
    return roundFigures(units < 0, digits, count, count - scale, decimals, halves);
}

DecimalDigits toDigits(const DecimalFigures& f)
{
    DecimalDigits d;
    d.negative = f.negative;
    d.integerDigits = QString::fromLatin1(f.integerPart(), f.integerLength);
    d.fractionDigits = QString::fromLatin1(f.fractionPart(), f.decimals);
    return d;
}

} // namespace

DecimalFigures DecimalFigures::fromDouble(double value, int decimals, HalfRounding halves)
{
    if (!std::isfinite(value) || value == 0)
        return roundFigures(false, "0", 1, 1, decimals);
    // Amounts are nearly always the double nearest to a figure in cents. When `value` is exactly
    // that double, its 15 significant digits are those cents (the double's spacing is less than
    // a quarter of the 15-digit step), so they are written from the integer without the general
    // conversion.
    if (std::fabs(value) < 1e13) {
        const auto cents = static_cast<qint64>(std::llround(value * 100));
        if (static_cast<double>(cents) / 100 == value)
            return scaledFigures(cents, 2, decimals, halves);
    }
    // d.dddddddddddddde+XX: 15 significant digits, written without regard to the locale.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    const char* exponentAt = std::find(text, written.ptr, 'e');
    char digits[16];
    digits[0] = text[0];
    std::copy(static_cast<const char*>(text) + 2, exponentAt, digits + 1);  // past the point
    int exponent = 0;
    const char* from = exponentAt + 1;
    if (*from == '+')
        ++from;
    std::from_chars(from, written.ptr, exponent);
    return roundFigures(value < 0, digits, int(exponentAt - text) - 1, exponent + 1, decimals, halves);
}

DecimalFigures DecimalFigures::fromScaled(qint64 units, int scale, int decimals)
{
    return scaledFigures(units, scale, decimals);
}

DecimalDigits DecimalDigits::fromDouble(double value, int decimals, HalfRounding halves)
{
    return toDigits(DecimalFigures::fromDouble(value, decimals, halves));
}

DecimalDigits DecimalDigits::fromScaled(qint64 units, int scale, int decimals)
{
    return toDigits(DecimalFigures::fromScaled(units, scale, decimals));
}
