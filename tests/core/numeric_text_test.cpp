// Reading typed decimal text, and centimetres typed for page measures.
#include "core/text/NumericText.h"
#include "core/units/Centimetres.h"

#include <gtest/gtest.h>

namespace {

// Checks how typed text becomes a number, and how centimetres become twips and come back as text.
// The reader skips blanks even between digits (" 1 2" is 12), takes d as well as e for an
// exponent, and stops at the first character that cannot continue the number. Text without a
// number, or one too large such as 1e999, gives 0.
TEST(NumericText, ReadsTheNumberATextStartsWith)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"1a", 1}, {"ab", 0}, {"05/03/2011", 5}, {" 1 2", 12}, {"\t7\n", 7},
        {"-5", -5}, {"+5", 5}, {"1.5", 1.5}, {"1,5", 1}, {".5", 0.5}, {"-.", 0}, {"1e3", 1000},
        {"1E-2x", 0.01}, {"1e", 1}, {"2d2", 200}, {"1.2.3", 1.2}, {"1e999", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingNumberValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(NumericText, OnlyTheFirstCommaBecomesThePoint)
{
    QString text = QStringLiteral("1,5,2");
    EXPECT_DOUBLE_EQ(ParseDecimalCommaText(text), 1.5);
    // The parser edits the caller's string; the second comma stays and ends the number.
    EXPECT_EQ(text, QStringLiteral("1.5,2"));

    QString plain = QStringLiteral("12");
    EXPECT_DOUBLE_EQ(ParseDecimalCommaText(plain), 12);
    EXPECT_EQ(plain, QStringLiteral("12"));
}

TEST(Centimetres, TextToTwipsRoundsHalvesToEven)
{
    const QString typed = QStringLiteral("2,5");
    EXPECT_EQ(CentimetresTextToTwips(typed), 1418); // 1417,5
    EXPECT_EQ(typed, QStringLiteral("2,5"));
    EXPECT_EQ(CentimetresTextToTwips(QStringLiteral("3,5")), 1984); // 1984,5
    EXPECT_EQ(CentimetresTextToTwips(QStringLiteral("1")), 567);
    EXPECT_EQ(CentimetresTextToTwips(QStringLiteral("cm")), 0);
    EXPECT_EQ(CentimetresTextToTwips(QString()), 0);
    // A measure too large for the twips result gives 0, as text without a number does.
    EXPECT_EQ(CentimetresTextToTwips(QStringLiteral("1e20")), 0);
}

TEST(Centimetres, TwipsToTextHasTwoDecimalsAfterAComma)
{
    EXPECT_EQ(TwipsToCentimetresText(1440), QStringLiteral("2,54"));
    EXPECT_EQ(TwipsToCentimetresText(0), QStringLiteral("0,00"));
    EXPECT_EQ(TwipsToCentimetresText(567), QStringLiteral("1,00"));
    // 5670000 / 567 is 10000, written without a thousands separator.
    EXPECT_EQ(TwipsToCentimetresText(5670000), QStringLiteral("10000,00"));
}

} // namespace
