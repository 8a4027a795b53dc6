// The roundings of the VAT settlement, each against the cases that tell it from the others.
#include "core/money/SettlementMoney.h"

#include <gtest/gtest.h>

namespace {

// Amounts are counted in ten-thousandths of a euro, so 10,50 is 105000 and one cent is 100 units.
// The tables write their amounts this way, except in the fields named for cents.
FourDecimalAmount units(qint64 u)
{
    return FourDecimalAmount::fromUnits(u);
}

TEST(SettlementMoney, WholeEurosAndCentsRoundHalvesUpwards)
{
    // Halves go towards plus infinity, neither away from zero nor to even: 10,50 gives 11, but
    // -10,50 gives -10. The rows -50 and -51 stand at the half cent and just past it: the first
    // rises to 0, the second falls to -0,01.
    const struct {
        qint64 in, euros, cents;
    } cases[] = {
        {105000, 110000, 105000},    // 10,50
        {-105000, -100000, -105000}, // -10,50 gives -10
        {-105100, -110000, -105100}, // -10,51 gives -11
        {12344900, 12340000, 12344900},
        {10005000, 10010000, 10005000},
        {6172850, 6170000, 6172900},   // 617,285 to the cent: 617,29
        {-50, 0, 0},                   // -0,005 gives 0
        {-51, 0, -100},
        {49, 0, 0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WholeEurosHalfUp(units(c.in)).units(), c.euros) << c.in;
        EXPECT_EQ(CentsHalfUp(units(c.in)).units(), c.cents) << c.in;
    }
}

TEST(SettlementMoney, ProRataShareToTheCentThenToTheEuro)
{
    // The share is rounded in steps, and their order decides the result: to four decimals with
    // halves to even, then to the cent with halves upwards, then to the whole euro when `euros` is
    // set. Half of 3 units is 1,5 units, which becomes 2 and then 0 cents.
    const struct {
        qint64 vat;
        int percent;
        bool euros;
        qint64 share;
    } cases[] = {
        {12345700, 50, false, 6172900},  // 1.234,57 at 50 %: 617,29
        {12350000, 50, true, 6180000},   // 1.235 at 50 % in euros: 617,50, then 618
        {12345700, 100, false, 12345700},
        {12345700, 0, false, 0},
        {1, 50, false, 0},               // 0,00005 to four decimals is 0 (half to even), then 0
        {3, 50, false, 0},               // 0,00015 gives 0,0002, then 0
        {-12345700, 50, false, -6172800}, // -617,285 to the cent upwards: -617,28
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProRataShare(units(c.vat), c.percent, c.euros).units(), c.share) << c.vat << " " << c.percent;
}

TEST(SettlementMoney, VentilatedTaxAddsHalfACentAndDropsTheRest)
{
    // 61,72 at 20 % is 12,344; half a cent more makes 12,349, and cutting there leaves 1234. The
    // row 61,725 must reach 12,35 although its binary value lies a little low, so a cut without
    // regard for that could lose a cent.
    const struct {
        double net, rate;
        qint64 cents;
    } cases[] = {
        {2000, 20, 40000},
        {61.72, 20, 1234},     // 12,344
        {61.73, 20, 1235},     // 12,346
        {61.725, 20, 1235},    // 12,345 exactly, held in binary just below
        {1000, 10, 10000},
        {0.01, 22, 0},         // 0,0022
    };
    for (const auto& c : cases)
        EXPECT_EQ(VentilatedTax(c.net, c.rate).cents(), c.cents) << c.net << " " << c.rate;
}

TEST(SettlementMoney, InterestIsKeptExactAndShownToTheCent)
{
    // The debit is in ten-thousandths but both results are in cents: 10000000 is 1.000,00, and its
    // interest of 15,00 is 1500.
    const struct {
        qint64 debit;
        double percent;
        qint64 interestCents, totalCents;
    } cases[] = {
        {10000000, 1.5, 1500, 101500},  // 1,5 % of 1.000,00
        {12345000, 1, 1235, 124685},    // 12,345 to the cent: 12,35
        {33330000, 0.33, 1100, 334400}, // 10,9989 shows 11,00; 3.343,9989 shows 3.344,00
        {0, 2, 0, 0},
    };
    for (const auto& c : cases) {
        const ExactInterest interest = ExactInterest::on(units(c.debit), c.percent);
        EXPECT_EQ(interest.toCents().cents(), c.interestCents) << c.debit;
        // The total takes the unrounded interest and is rounded only when shown: 1.234,50 plus
        // 12,345 is 1.246,845, shown as 1.246,85.
        EXPECT_EQ(ExactInterest::plus(units(c.debit), interest).toCents().cents(), c.totalCents) << c.debit;
    }
}

TEST(SettlementMoney, TheMinimumDebitIsComparedInCents)
{
    // The debit is brought to cents before the comparison: 25,8249 taken as it is would exceed
    // 25,82, but in cents it is equal. Equality reaches the minimum without exceeding it, so a
    // zero debit reaches a zero minimum.
    const struct {
        qint64 debit;
        double minimum;
        bool reaches, exceeds;
    } cases[] = {
        {258200, 25.82, true, false},  // equal
        {258100, 25.82, false, false}, // a cent below
        {258300, 25.82, true, true},   // a cent above
        {258249, 25.82, true, false},  // 25,8249 is 25,82
        {0, 0, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DebitReachesMinimum(units(c.debit), c.minimum), c.reaches) << c.debit;
        EXPECT_EQ(DebitExceedsMinimum(units(c.debit), c.minimum), c.exceeds) << c.debit;
    }
}

} // namespace
