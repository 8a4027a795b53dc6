#pragma once

#include "core/records/FixedAssetRecord.h"

#include <QString>

#include <functional>
#include <span>

// Which assets a report takes: disposed ones or not, and one category and/or class typed as a
// filter (any letter case, the whole text, no trimming; empty takes every one).
struct AssetFilter {
    bool withDisposed = true;
    QString category;
    QString assetClass;
};

bool AssetPassesFilter(const FixedAssetRecord& asset, const AssetFilter& filter);

// Reads every asset of the company in description order, from the first entry to the end of the
// index, and hands each to `visit` with its key. With `members` (numbers from 1, ascending) only
// those members are read into the record. False when the archive did not open (reported by the
// open) or a read failed before the end: reported as a read of the asset archive at `position`,
// and what was visited is not the whole list, so a report must show none of it.
bool ScanAssetsByDescription(int position, const std::function<void(const QString& key, const FixedAssetRecord& asset)>& visit,
                             std::span<const int> members = {});
