#pragma once

#include "assets/AssetRegistration.h"
#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"
#include "core/records/FixedAssetRecord.h"

#include <QString>
#include <optional>

// An asset as read for a window: its key and its record.
struct FoundAsset {
    QString key;
    FixedAssetRecord record;
};

// The asset described exactly as `description`, looked up in the description index; none when no
// asset bears it (not reported: the field beeps and takes the focus back).
std::optional<FoundAsset> FindAssetByDescription(const QString& description);

// The window's fields of a stored asset.
AssetEntry AssetEntryOf(const FixedAssetRecord& asset);

// The plan rows of a stored asset (0 to its last, at most the record's 61) in place of `plan`, as
// its grid shows them, and the booked flag of each row (0 past the plan).
void PlanOfAsset(const FixedAssetRecord& asset, GridRowArray& plan, BookedRowFlags& booked);

// True when a row of the asset's plan is booked: its plan can no longer be computed again.
bool HasBookedRow(const BookedRowFlags& booked);

// The caption of the plan grid: a plan typed by hand says so.
QString PlanCaptionOf(const FixedAssetRecord& asset);
