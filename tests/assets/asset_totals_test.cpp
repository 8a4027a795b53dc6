// The sums of an asset's plan: planned, booked and residue.
#include "assets/AssetTotals.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds asset records row by row and checks the planned, booked and residue sums that
// TotalsOfAsset draws from them. Both assetWith overloads fill quotas and posted flags from the
// first row on, and the shorter one sets the last row from the number of rows given. Amounts are
// compared as whole ten-thousandths, through units(), so that an expected figure has to match
// exactly instead of nearly.
struct Row {
    double quota;
    int posted;
};

FixedAssetRecord assetWith(const std::vector<Row>& rows, int lastRow)
{
    FixedAssetRecord asset;
    for (size_t r = 0; r < rows.size(); ++r) {
        asset.PlanTotalQuota[r] = rows[r].quota;
        asset.PlanPosted[r] = std::int16_t(rows[r].posted);
    }
    // An index, not a count, and kept apart from the rows filled: with three rows and 1 here, only
    // rows 0 and 1 enter the sums.
    asset.LastPlanRow = std::int16_t(lastRow);
    return asset;
}

FixedAssetRecord assetWith(const std::vector<Row>& rows)
{
    return assetWith(rows, int(rows.size()) - 1);
}

qint64 units(double euros)
{
    return FourDecimalAmount::fromDouble(euros).units();
}

TEST(AssetTotals, PlannedBookedAndResidueOfEachKindOfPlan)
{
    struct Case {
        const char* name;
        FixedAssetRecord asset;
        qint64 planned, booked, residue;  // ten-thousandths
    };
    // Quotas a hand-typed plan may hold, never rounded to the cent: each enters as 333,3333.
    const double third = 1000.0 / 3;
    // Rounding comes before adding: three quotas of 3333333 make 9999999 units, one short of the
    // 10000000 that 1000 would give.
    const Case cases[] = {
        {"nothing booked", assetWith({{100, 0}, {200, 0}, {200, 0}, {100, 0}}), 6000000, 0, 6000000},
        {"part booked", assetWith({{100, 1}, {200, 1}, {200, 0}, {100, 0}}), 6000000, 3000000, 3000000},
        {"fully booked", assetWith({{150.25, 1}, {300.5, 1}, {49.25, 1}}), 5000000, 5000000, 0},
        {"manual plan, unrounded quotas", assetWith({{third, 1}, {third, 0}, {1000 - 2 * third, 0}}),
         3333333 * 3, 3333333, 3333333 * 2},
        {"a flag other than 1 is not booked", assetWith({{10, 2}, {20, -1}}), 300000, 0, 300000},
        {"rows past the last one are ignored", assetWith({{10, 1}, {20, 1}, {40, 1}}, 1), 300000, 300000, 0},
        {"a negative last row gives no row", assetWith({{10, 1}}, -1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const AssetTotals totals = TotalsOfAsset(c.asset);
        EXPECT_EQ(totals.planned.units(), c.planned) << c.name;
        EXPECT_EQ(totals.booked.units(), c.booked) << c.name;
        EXPECT_EQ(totals.residue.units(), c.residue) << c.name;
    }
}

TEST(AssetTotals, EachQuotaIsRoundedToFourDecimalsHalvesToEven)
{
    // 0,00005 rounds to 0, 0,00015 and 0,00025 to 0,0002; ten rows of 0,1 make exactly 1, where
    // doubles would make 0,9999999999999999.
    const FixedAssetRecord halves = assetWith({{0.00005, 0}, {0.00015, 1}, {0.00025, 0}});
    EXPECT_EQ(TotalsOfAsset(halves).planned.units(), 0 + 2 + 2);
    EXPECT_EQ(TotalsOfAsset(halves).booked.units(), 2);
    // All ten rows are booked, so a residue of 0 needs both sums to come out alike.
    std::vector<Row> tenths(10, Row{0.1, 1});
    const AssetTotals exact = TotalsOfAsset(assetWith(tenths));
    EXPECT_EQ(exact.planned.units(), units(1.0));
    EXPECT_EQ(exact.residue.units(), 0);
}

TEST(AssetTotals, AWholePlanOfSixtyOneRowsAndADamagedLastRow)
{
    FixedAssetRecord asset;
    for (int r = 0; r < FixedAssetRecord::PlanRows; ++r)
        asset.PlanTotalQuota[r] = 1;
    asset.LastPlanRow = 60;
    EXPECT_EQ(TotalsOfAsset(asset).planned.units(), units(61));
    // Far beyond the arrays, yet a value the 16-bit field can hold; the sum must stay at the 61
    // that a last row of 60 gives.
    asset.LastPlanRow = 32000;  // held to the arrays
    EXPECT_EQ(TotalsOfAsset(asset).planned.units(), units(61));
}

} // namespace
