#include "core/money/DecimalDigits.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Rounds the magnitude `digits` (point after `integerLength` digits, which may be <= 0 or beyond
// the digits) to `decimals` places.
DecimalDigits roundDigits(bool negative, const std::string& digits, int integerLength, int decimals,
                          HalfRounding halves = HalfRounding::AwayFromZero)
{
    std::string whole;
    if (integerLength <= 0) {
        whole = "0";
    } else {
        whole = digits.substr(0, std::size_t(std::min<int>(integerLength, int(digits.size()))));
        whole.append(std::size_t(std::max<int>(0, integerLength - int(digits.size()))), '0');
    }
    std::string fraction;
    if (integerLength < 0)
        fraction.assign(std::size_t(-integerLength), '0');
    if (integerLength < int(digits.size()))
        fraction += digits.substr(std::size_t(std::max(0, integerLength)));

    bool roundUp = false;
    if (int(fraction.size()) > decimals) {
        const std::string dropped = fraction.substr(std::size_t(decimals));
        const bool exactHalf = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
        roundUp = dropped[0] >= '5';
        if (exactHalf && halves == HalfRounding::ToEven) {
            const char last = decimals > 0 ? fraction[std::size_t(decimals) - 1] : whole.back();
            roundUp = (last - '0') % 2 == 1;
        }
    }
    fraction.resize(std::size_t(decimals), '0');
    std::string kept = whole + fraction;
    if (roundUp) {
        int i = int(kept.size()) - 1;
        for (; i >= 0 && kept[std::size_t(i)] == '9'; --i)
            kept[std::size_t(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[std::size_t(i)];
    }

    DecimalDigits result;
    std::string integerPart = kept.substr(0, kept.size() - std::size_t(decimals));
    const std::size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
    result.integerDigits = QString::fromLatin1(integerPart);
    result.fractionDigits = QString::fromLatin1(kept.substr(kept.size() - std::size_t(decimals)));
    result.negative = negative && kept.find_first_not_of('0') != std::string::npos;
    return result;
}

} // namespace

DecimalDigits DecimalDigits::fromDouble(double value, int decimals, HalfRounding halves)
{
    if (!std::isfinite(value) || value == 0)
        return roundDigits(false, "0", 1, decimals);
    // d.dddddddddddddde+XX: 15 significant digits, written without regard to the locale.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 14);
    const std::string scientific(text, written.ptr);
    const std::size_t exponentAt = scientific.find('e');
    std::string digits = scientific.substr(0, exponentAt);
    digits.erase(1, 1); // the point
    const int exponent = std::stoi(scientific.substr(exponentAt + 1));
    return roundDigits(value < 0, digits, exponent + 1, decimals, halves);
}

DecimalDigits DecimalDigits::fromScaled(qint64 units, int scale, int decimals)
{
    // The magnitude of the most negative value still fits once written as unsigned.
    const quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    const std::string digits = std::to_string(magnitude);
    return roundDigits(units < 0, digits, int(digits.size()) - scale, decimals);
}
