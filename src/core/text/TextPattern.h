#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

// A search pattern: "*" matches any run of characters, also an empty one; "?" any one character;
// "#" any one digit 0 to 9; a list between "[" and "]" any one character of the list, which may
// give ranges ("A-F"), and with "!" right after "[" any one character not in it; "[*]", "[?]",
// "[#]" and "[[]" match the mark itself. Every other character matches itself. The pattern must
// match the whole text. Letters compare as they are: callers that search blind to case turn both
// sides to upper case.
class TextPattern {
public:
    // None when the pattern is not valid: a "[" without its "]", or a range that runs backwards.
    static std::optional<TextPattern> parse(const QString& pattern);

    bool matches(QStringView text) const;

private:
    struct Range {
        char16_t first, last;
    };
    struct Token {
        enum Kind { Literal, AnyOne, Digit, OneOf, AnyRun } kind = Literal;
        char16_t literal = 0;
        bool negated = false;
        std::vector<Range> ranges;

        bool takes(char16_t c) const;
    };

    std::vector<Token> m_tokens;
};
