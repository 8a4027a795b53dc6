/*
 * Finds an asset by its description and converts a stored record into what a window shows: entry
 * fields, plan grid, booked flags and caption. The lookup opens and closes the archive itself and
 * hands back its own copy of key and record. The conversions work only on the record they are
 * given and do no archive access.
 */
#include "assets/AssetLookup.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"

#include <algorithm>

std::optional<FoundAsset> FindAssetByDescription(const QString& description)
{
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    FoundAsset found;
    QString indexKey;
    // Index 1 is searched with the text as given; blanks around it are not removed here.
    LastArchiveStatus = VmxGet(FixedAssetArchive.Handle, 1, ReadMode::Equal, description, indexKey, found.key, found.record);
    // The outcome is kept before the close, so that the close cannot influence the result.
    const bool ok = LastArchiveStatus == ArchiveStatus::Ok;
    CloseFixedAssetArchive();
    if (!ok)
        return std::nullopt;
    return found;
}

AssetEntry AssetEntryOf(const FixedAssetRecord& asset)
{
    // fullyDepreciated is not set from the record and keeps its default of false.
    AssetEntry entry;
    entry.description = asset.Description;
    entry.category = asset.Category;
    entry.assetClass = asset.AssetClass;
    entry.date = asset.PurchaseDate;
    entry.document = asset.Document;
    entry.note = asset.AssetNotes;
    entry.amount = asset.Cost;
    entry.alreadyDepreciated = asset.AlreadyDepreciated;
    entry.toDepreciate = asset.ToDepreciate;
    entry.rate = asset.DepreciationPercent;
    entry.halfFirstYear = asset.FirstYearHalfRate == 1;
    return entry;
}

void PlanOfAsset(const FixedAssetRecord& asset, GridRowArray& plan, BookedRowFlags& booked)
{
    // Forces the stored index into the record's slots: -1 becomes 0 and 75 becomes 60. At least
    // one row is therefore shown.
    const int lastRow = std::clamp<int>(asset.LastPlanRow, 0, FixedAssetRecord::PlanRows - 1);
    plan.ClearItems();
    plan.Redimension(lastRow);
    // Clears the flags of the asset shown before, which may have had a longer plan.
    booked.fill(0);
    for (int row = 0; row <= lastRow; ++row) {
        const auto slot = std::size_t(row);
        // Rows count from 0 but are numbered from 1 in the grid.
        plan.SetItem(row, PlanColumn::Number, QString::number(row + 1));
        plan.SetItem(row, PlanColumn::Year, int(asset.PlanYear[slot]));
        plan.SetItem(row, PlanColumn::Cost, asset.PlanCost[slot]);
        plan.SetItem(row, PlanColumn::OrdinaryRate, asset.PlanOrdinaryRate[slot]);
        plan.SetItem(row, PlanColumn::RateChange, asset.PlanRateChange[slot]);
        plan.SetItem(row, PlanColumn::TotalRate, asset.PlanTotalRate[slot]);
        plan.SetItem(row, PlanColumn::OrdinaryQuota, asset.PlanOrdinaryQuota[slot]);
        plan.SetItem(row, PlanColumn::AnticipatedRate, asset.PlanAnticipatedRate[slot]);
        plan.SetItem(row, PlanColumn::AnticipatedQuota, asset.PlanAnticipatedQuota[slot]);
        plan.SetItem(row, PlanColumn::TotalQuota, asset.PlanTotalQuota[slot]);
        plan.SetItem(row, PlanColumn::Note, asset.PlanText[slot]);
        booked[slot] = asset.PlanPosted[slot];
    }
}

bool HasBookedRow(const BookedRowFlags& booked)
{
    return std::any_of(booked.begin(), booked.end(), [](std::int16_t flag) { return flag == 1; });
}

QString PlanCaptionOf(const FixedAssetRecord& asset)
{
    return asset.ManualPlan == 1 ? QStringLiteral("Piano ammortamento (registrato manualmente)") : QStringLiteral("Piano ammortamento");
}
