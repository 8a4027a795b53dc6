/*
 * Compiles a pattern into a list of tokens once, so that it can be matched against many texts
 * without being read again. parse checks the syntax and folds repeated "*"; matches walks tokens
 * and text together, asking takes about single characters. Both work on UTF-16 units, so a
 * character stored as a surrogate pair needs two "?".
 */
#include "core/text/TextPattern.h"

std::optional<TextPattern> TextPattern::parse(const QString& pattern)
{
    TextPattern compiled;
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = pattern[i].unicode();
        Token token;
        switch (c) {
        case u'*': token.kind = Token::AnyRun; break;
        case u'?': token.kind = Token::AnyOne; break;
        case u'#': token.kind = Token::Digit; break;
        case u'[': {
            // The first "]" after the "[" closes the list, so "]" itself cannot be a member of
            // one.
            const qsizetype close = pattern.indexOf(u']', i + 1);
            if (close < 0)
                return std::nullopt;
            qsizetype at = i + 1;
            token.kind = Token::OneOf;
            // "!" negates only in first place. "[!]" keeps an empty negated list, which takes any
            // character, as "?" does.
            if (at < close && pattern[at] == u'!') {
                token.negated = true;
                ++at;
            }
            // "[]" stands for no character at all.
            if (at == close && !token.negated) {
                i = close;
                continue;
            }
            while (at < close) {
                const char16_t first = pattern[at].unicode();
                // A "-" makes a range only with a character on both sides inside the list: "[A-F]"
                // is one range, while "[A-]" lists "A" and "-".
                if (at + 2 < close && pattern[at + 1] == u'-') {
                    const char16_t last = pattern[at + 2].unicode();
                    if (last < first)
                        return std::nullopt;
                    token.ranges.push_back({first, last});
                    at += 3;
                } else {
                    token.ranges.push_back({first, first});
                    ++at;
                }
            }
            i = close;
            break;
        }
        default: token.literal = c; break;
        }
        // Runs of "*" match as one.
        if (token.kind == Token::AnyRun && !compiled.m_tokens.empty() && compiled.m_tokens.back().kind == Token::AnyRun)
            continue;
        compiled.m_tokens.push_back(std::move(token));
    }
    return compiled;
}

bool TextPattern::Token::takes(char16_t c) const
{
    switch (kind) {
    case Literal: return c == literal;
    case AnyOne: return true;
    case Digit: return c >= u'0' && c <= u'9';
    case OneOf: {
        bool inList = false;
        for (const Range& r : ranges)
            inList = inList || (c >= r.first && c <= r.last);
        // With negated set, a character is taken when no range holds it.
        return inList != negated;
    }
    // matches handles "*" before it calls takes, because a run has no fixed length.
    case AnyRun: return false;
    }
    return false;
}

bool TextPattern::matches(QStringView text) const
{
    // Every token but "*" takes one character, so the last "*" passed is the only point to go
    // back to: it takes one more character and matching resumes after it.
    std::size_t token = 0;
    qsizetype at = 0;
    // An index equal to the size means that no "*" has been passed yet, so a mismatch is final.
    std::size_t starToken = m_tokens.size();
    qsizetype starAt = 0;
    while (at < text.size()) {
        if (token < m_tokens.size() && m_tokens[token].kind == Token::AnyRun) {
            starToken = token++;
            starAt = at;
        } else if (token < m_tokens.size() && m_tokens[token].takes(text[at].unicode())) {
            ++token;
            ++at;
        } else if (starToken < m_tokens.size()) {
            token = starToken + 1;
            at = ++starAt;
        } else {
            return false;
        }
    }
    // Once the text is used up a "*" can still match the empty rest, so "ab*" matches "ab". Any
    // other token left over means that the text was too short.
    while (token < m_tokens.size() && m_tokens[token].kind == Token::AnyRun)
        ++token;
    return token == m_tokens.size();
}
