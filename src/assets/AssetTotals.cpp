/*
 * Sums one asset's plan quotas, all and booked, and takes the residue as their difference.
 */
#include "assets/AssetTotals.h"

#include <algorithm>

AssetTotals TotalsOfAsset(const FixedAssetRecord& asset)
{
    AssetTotals totals;
    const int lastRow = std::min<int>(asset.LastPlanRow, FixedAssetRecord::PlanRows - 1);
    for (int row = 0; row <= lastRow; ++row) {
        const FourDecimalAmount quota = FourDecimalAmount::fromDouble(asset.PlanTotalQuota[row]);
        totals.planned += quota;
        if (asset.PlanPosted[row] == 1)
            totals.booked += quota;
    }
    // Quotas 100, 100 and 50 with only the first booked leave 250 - 100 = 150.
    totals.residue = totals.planned - totals.booked;
    return totals;
}
