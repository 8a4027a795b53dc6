#pragma once

#include "core/money/Money.h"
#include "core/records/FixedAssetRecord.h"

// What an asset's depreciation plan sets out, what of it the yearly runs have booked and what is
// left, over plan rows 0 to LastPlanRow. Each row's total quota enters rounded to four decimals
// (halves to the even digit), so the sums are exact whatever the order they are taken in.
struct AssetTotals {
    FourDecimalAmount planned;
    FourDecimalAmount booked;
    FourDecimalAmount residue;
    bool operator==(const AssetTotals&) const = default;
};

// The plan's sums of one asset. A LastPlanRow beyond the plan arrays (a damaged record) is held
// to the last row; a negative one gives no row.
AssetTotals TotalsOfAsset(const FixedAssetRecord& asset);
