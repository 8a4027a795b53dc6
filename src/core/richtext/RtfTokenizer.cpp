/*
 * Splits RTF input into tokens, one per call, moving a single read position forward until the
 * input runs out and an End token comes back. Plain characters are gathered into runs, braces
 * become group tokens, and a backslash hands over to the escape code, which in turn passes words
 * starting with a letter to the control word code. Input that stops in the middle of an escape or
 * of binary data sets a shared flag, m_cut, and reading carries on with what is there.
 */
#include "core/richtext/RtfTokenizer.h"

#include <algorithm>
#include <limits>

namespace {

// Control words are at most 32 letters and parameters at most 10 digits; longer ones are cut there.
constexpr int MaxWordLetters = 32;
constexpr int MaxParameterDigits = 10;

// Compares ASCII ranges directly, so neither the locale nor bytes above 127 can change where a
// control word ends.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

// Takes both letter cases; -1 marks a character that is no hex digit, which escape() tests for.
int RtfHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

RtfToken RtfTokenizer::next()
{
    while (m_pos < m_input.size()) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return RtfToken::of(RtfToken::Kind::GroupOpen);
        case '}':
            ++m_pos;
            return RtfToken::of(RtfToken::Kind::GroupClose);
        case '\\': {
            RtfToken token = escape();
            // End here means only that the escape gave no token. The position is already past the
            // backslash, so the loop still advances.
            if (token.kind != RtfToken::Kind::End)
                return token;
            continue;  // a dropped escape
        }
        case '\r':
        case '\n':
        case '\0':
            ++m_pos;
            continue;
        default: {
            const qsizetype start = m_pos;
            // Raw line ends and null bytes end a run without being part of it: "ab", a line feed
            // and "cd" give two Text tokens.
            while (m_pos < m_input.size()) {
                const char d = m_input[m_pos];
                if (d == '{' || d == '}' || d == '\\' || d == '\r' || d == '\n' || d == '\0')
                    break;
                ++m_pos;
            }
            RtfToken token = RtfToken::of(RtfToken::Kind::Text);
            token.bytes = m_input.sliced(start, m_pos - start);
            return token;
        }
        }
    }
    return {};
}

RtfToken RtfTokenizer::escape()
{
    ++m_pos;  // the backslash
    if (m_pos >= m_input.size()) {
        m_cut = true;
        return {};
    }
    const char c = m_input[m_pos];
    if (isLetter(c))
        return controlWord();
    ++m_pos;
    if (c == '\'') {
        if (m_pos + 2 > m_input.size()) {
            m_pos = m_input.size();
            m_cut = true;
            return {};
        }
        const int high = RtfHexDigit(m_input[m_pos]);
        const int low = RtfHexDigit(m_input[m_pos + 1]);
        if (high < 0 || low < 0)
            return {};  // the two characters are read again as ordinary text
        m_pos += 2;
        RtfToken token = RtfToken::of(RtfToken::Kind::HexByte);
        token.byte = static_cast<unsigned char>(high * 16 + low);
        return token;
    }
    // For a CR LF pair only the CR is taken here; next() skips the LF, so the pair makes one
    // paragraph.
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is a paragraph mark.
        RtfToken token = RtfToken::of(RtfToken::Kind::ControlWord);
        token.word = "par";
        return token;
    }
    RtfToken token = RtfToken::of(RtfToken::Kind::ControlSymbol);
    token.symbol = c;
    return token;
}

RtfToken RtfTokenizer::controlWord()
{
    const qsizetype start = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    RtfToken token = RtfToken::of(RtfToken::Kind::ControlWord);
    token.word = m_input.sliced(start, std::min<qsizetype>(m_pos - start, MaxWordLetters));

    bool negative = false;
    // A minus counts only with a digit behind it; otherwise it stays in the input as text.
    if (m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    long long value = 0;
    int digits = 0;
    while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        // Further digits are still consumed, so they don't turn up as text. Ten digits fit in long
        // long: 9999999999 is held exactly, then clamped to 2147483647.
        if (digits < MaxParameterDigits)
            value = value * 10 + (m_input[m_pos] - '0');
        ++digits;
        ++m_pos;
    }
    if (digits > 0) {
        token.hasParameter = true;
        if (negative)
            value = -value;
        value = std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        token.parameter = static_cast<int>(value);
    }
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;  // the delimiting blank belongs to the word

    // Must come after the blank is skipped, since the data starts right behind it. Braces and
    // backslashes inside the data are not interpreted. With \bin5 and 3 bytes left, the token
    // holds 3 bytes and m_cut is set; a negative length gives an empty token.
    if (token.word == "bin" && token.hasParameter) {
        // Raw bytes follow; a length past the end takes what is there.
        const qsizetype length = std::clamp<qsizetype>(token.parameter, 0, m_input.size() - m_pos);
        if (length < token.parameter)
            m_cut = true;
        RtfToken data = RtfToken::of(RtfToken::Kind::Binary);
        data.bytes = m_input.sliced(m_pos, length);
        m_pos += length;
        return data;
    }
    return token;
}
