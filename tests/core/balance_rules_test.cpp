// The balance rules of the journal entries: amounts to four decimals halves to even, exact sums,
// and the difference that refuses an entry.
#include "core/money/BalanceRules.h"
#include "core/money/NumberFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

TEST(BalanceRules, AmountsTakeFourDecimalsWithHalvesToTheEvenDigit)
{
    struct Case {
        double euros;
        qint64 units;
    };
    const Case cases[] = {
        {0.00005, 0},       // half: stays on the even 0
        {0.00015, 2},       // half of the decimal figures (the double lies just below): up to the even 2
        {0.00025, 2},
        {-0.00015, -2},
        {0.000051, 1},      // past the half
        {1.23454999, 12345},
        {2.67505, 26750},   // half of the decimal figures (the double lies just above): stays on the even 0
        {0.1 + 0.2, 3000},
        {99999999.99, 999999999900},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FourDecimalAmount::fromDouble(c.euros).units(), c.units) << c.euros;
    EXPECT_EQ(FourDecimalAmount::fromDouble(1e300).units(), std::numeric_limits<qint64>::max());
}

TEST(BalanceRules, EachRuleGivesTheDifferenceThatRefusesAnEntry)
{
    struct Case {
        std::vector<double> debits, credits;
        qint64 fourDecimals;  // the difference by ImbalanceToFourDecimals, in ten-thousandths
        qint64 toTheCent;     // by ImbalanceToTheCent
    };
    const Case cases[] = {
        {{100.00}, {99.50}, 5000, 5000},
        {{99.50}, {100.00}, 5000, 5000},              // without sign
        {{0.1, 0.2}, {0.3}, 0, 0},                    // exact sums: no binary remainder
        {{100.00}, {99.99}, 100, 100},
        {{100.0040}, {100.00}, 40, 0},                // below half a cent: balanced to the cent only
        {{100.0050}, {100.00}, 50, 100},              // half a cent rounds up to the cent
        {{100.00005}, {100.00}, 0, 0},                // the half ten-thousandth goes to the even 0
        {{100.00015}, {100.00}, 2, 0},
        {{33.33, 33.33, 33.34}, {100.00}, 0, 0},
        {{}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImbalanceToFourDecimals(c.debits, c.credits).units(), c.fourDecimals) << c.debits.size();
        EXPECT_EQ(ImbalanceToTheCent(c.debits, c.credits).units(), c.toTheCent) << c.debits.size();
    }
}

TEST(BalanceRules, SumsOfTheLargestAmountsDoNotOverflow)
{
    const std::vector<double> huge(100, 1e300);
    EXPECT_EQ(ImbalanceToFourDecimals(huge, {}).units(), std::numeric_limits<qint64>::max());
    EXPECT_TRUE(ImbalanceToFourDecimals(huge, huge).isZero());
}

TEST(BalanceRules, DifferencesFormatWithTwoDecimalsAndADecimalComma)
{
    struct Case {
        qint64 units;
        const char* text;
    };
    const Case cases[] = {
        {5000, "0,50"}, {100, "0,01"}, {1, "0,00"}, {49, "0,00"}, {50, "0,01"}, {125000, "12,50"},
        {12345678900, "1234567,89"},  // no grouping
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatFourDecimalAmount(FourDecimalAmount::fromUnits(c.units), QStringLiteral("0.00")),
                  QString::fromLatin1(c.text))
            << c.units;
}

} // namespace
