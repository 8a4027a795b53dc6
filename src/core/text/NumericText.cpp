/*
 * Reads a number from typed text in two passes: the first drops blanks and reduces the text to
 * ASCII, the second copies the longest leading part that forms a number into a buffer.
 * std::from_chars then converts that buffer, which makes the result independent of the locale.
 */
#include "core/text/NumericText.h"

#include <charconv>
#include <string>

namespace {

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

double LeadingNumberValue(const QString& text)
{
    std::string s;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        // A character outside ASCII becomes "?", which ends the number; narrowing it to char could
        // turn it into a digit by chance.
        s.push_back(c.unicode() < 128 ? char(c.unicode()) : '?');
    }

    std::size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool anyDigit = false;
    for (; i < s.size() && isAsciiDigit(s[i]); ++i, anyDigit = true)
        number.push_back(s[i]);
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        for (; i < s.size() && isAsciiDigit(s[i]); ++i, anyDigit = true)
            number.push_back(s[i]);
    }
    // Digits on one side of the point are enough, so ".5" and "5." are read, while a lone sign or
    // point gives 0.
    if (!anyDigit)
        return 0;
    // The exponent is gathered apart and joined only once it has a digit, so "2e+" still reads 2.
    // "d" is rewritten as "e", the only letter from_chars knows: "1D3" becomes "1e3".
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        if (j < s.size() && isAsciiDigit(s[j])) {
            for (; j < s.size() && isAsciiDigit(s[j]); ++j)
                exponent.push_back(s[j]);
            number += exponent;
        }
    }

    // from_chars accepts a leading minus but no plus. The buffer cannot be empty here, as it holds
    // at least one digit.
    const char* first = number.data();
    if (*first == '+')
        ++first;
    // A number out of range reads as 0, as any other text that cannot be read.
    double value = 0;
    std::from_chars(first, number.data() + number.size(), value);
    return value;
}

double ParseDecimalCommaText(QString& text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0)
        text[comma] = QLatin1Char('.');
    return LeadingNumberValue(text);
}
