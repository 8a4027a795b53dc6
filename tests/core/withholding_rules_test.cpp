// The withholding on a fee and the amount paid, as a table of fees.
#include "core/money/WithholdingRules.h"

#include <gtest/gtest.h>

namespace {

struct RuleCase {
    double subject;
    double rate;
    qint64 withholdingCents;
};

TEST(WithholdingRules, WithholdingTable)
{
    const RuleCase cases[] = {
        {1000, 20, 20000},
        {0.05, 10, 1},      // x = 0,005: half a cent rounds up
        {0.05, 9.90, 1},    // x = 0,00495 to four decimals is 0,0050
        {0.04, 10, 0},      // x = 0,004
        {1000, 0, 0},
        {0.15, 9.90, 1},    // x = 0,01485: 0,0148 (halves to the even digit), then 0,01
        {123.45, 33.33, 4115},  // x = 41,146885 is 41,1469
        {99999999.99, 99.99, 9998999999},
    };
    for (const RuleCase& c : cases)
        EXPECT_EQ(WithholdingAmount(c.subject, c.rate).cents(), c.withholdingCents) << c.subject << " at " << c.rate;
}

TEST(WithholdingRules, AmountPaid)
{
    const Money withholding = WithholdingAmount(1000, 20);
    EXPECT_EQ(WithholdingAmountPaid(Money::fromCents(100000), Money(), withholding).cents(), 80000);
    EXPECT_EQ(WithholdingAmountPaid(Money::fromCents(100000), Money::fromCents(5000), withholding).cents(), 85000);
}

} // namespace
