// The search pattern: the marks, lists and ranges, "!", brackets around marks, invalid patterns.
#include "core/text/TextPattern.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    const char* pattern;
    const char* text;
    bool matches;
};

TEST(TextPattern, MatchesTheWholeTextByItsMarks)
{
    const PatternCase cases[] = {
        {"ALFA", "ALFA", true},
        {"ALFA", "ALFA DUE", false},       // without marks the whole field must match
        {"ALFA*", "ALFA DUE", true},
        {"ALFA*", "ALFA", true},           // "*" also matches nothing
        {"*VIA*", "VIA ROMA 1", true},
        {"*VIA*", "PIAZZA VIALE", true},
        {"*VIA*", "PIAZZA", false},
        {"*A*B*", "XAYYBZ", true},
        {"*A*B", "XAYYBZ", false},
        {"A?FA", "ALFA", true},
        {"A?FA", "AFA", false},
        {"????", "ALF", false},
        {"VIA #", "VIA 7", true},
        {"VIA #", "VIA X", false},
        {"##/##", "12/05", true},
        {"[A-C]LFA", "BLFA", true},
        {"[A-C]LFA", "DLFA", false},
        {"[ACE]*", "EDIL", true},
        {"[!A-C]*", "DELTA", true},
        {"[!A-C]*", "ALFA", false},
        {"[A-CX-Z]", "Y", true},
        {"[*]*", "*STELLA", true},
        {"[*]*", "STELLA", false},
        {"[?]", "?", true},
        {"[?]", "A", false},
        {"[#]1", "#1", true},
        {"[#]1", "11", false},
        {"[[]X", "[X", true},
        {"A!B", "A!B", true},             // "!" outside a list is itself
        {"A-B", "A-B", true},
        {"[-A]", "-", true},              // "-" first in a list is itself
        {"A]", "A]", true},
        {"A[]B", "AB", true},              // an empty list stands for nothing
        {"", "", true},
        {"", "A", false},
        {"*", "", true},
        {" ROSSI", "ROSSI", false},        // blanks count as typed
    };
    for (const PatternCase& c : cases) {
        const auto pattern = TextPattern::parse(QString::fromUtf8(c.pattern));
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->matches(QString::fromUtf8(c.text)), c.matches) << c.pattern << " / " << c.text;
    }
}

TEST(TextPattern, AnOpenBracketOrABackwardRangeIsNoPattern)
{
    for (const char* invalid : {"[", "ALFA[", "[A-C", "*[!", "[Z-A]"})
        EXPECT_FALSE(TextPattern::parse(QString::fromUtf8(invalid))) << invalid;
}

TEST(TextPattern, LongRunsOfStarsEndQuickly)
{
    const auto pattern = TextPattern::parse(QStringLiteral("*A*A*A*A*A*A*A*A*A*A*B"));
    ASSERT_TRUE(pattern);
    EXPECT_FALSE(pattern->matches(QString(4000, u'A')));
}

} // namespace
