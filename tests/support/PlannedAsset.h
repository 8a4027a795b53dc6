#pragma once

#include "core/records/FixedAssetRecord.h"

#include <QString>

#include <cstdint>

// An asset bought on 1 January 2011 for 1000, planned over five years of 20 %, the first `booked`
// of them booked; `marks` its disposed, half-first-year and manual-plan marks.
inline FixedAssetRecord PlannedAsset(const QString& description, int booked = 0, std::int16_t marks = 0)
{
    FixedAssetRecord asset;
    asset.Description = description;
    asset.Disposed = asset.FirstYearHalfRate = asset.ManualPlan = marks;
    asset.PurchaseDate = QStringLiteral("01/01/2011");
    asset.Cost = asset.ToDepreciate = 1000;
    asset.DepreciationPercent = 20;
    asset.LastPlanRow = 4;
    for (int r = 0; r <= 4; ++r) {
        asset.PlanYear[r] = std::int16_t(2011 + r);
        asset.PlanCost[r] = 1000;
        asset.PlanOrdinaryRate[r] = asset.PlanTotalRate[r] = 20;
        asset.PlanOrdinaryQuota[r] = asset.PlanTotalQuota[r] = 200;
        asset.PlanPosted[r] = r < booked ? 1 : 0;
    }
    return asset;
}
