/*
 * Tests an asset against a report's filter, and walks the asset archive along index 1 with a
 * visitor called for each entry. The visitor is handed the archive's own Read record, the same
 * object at every call, so it must copy what it wants to keep.
 */
#include "assets/AssetScan.h"

#include "assets/DepreciationRun.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

bool AssetPassesFilter(const FixedAssetRecord& asset, const AssetFilter& filter)
{
    return (filter.withDisposed || asset.Disposed == 0) && MatchesRunFilter(asset.Category, filter.category)
           && MatchesRunFilter(asset.AssetClass, filter.assetClass);
}

bool ScanAssetsByDescription(int position, const std::function<void(const QString& key, const FixedAssetRecord& asset)>& visit,
                             std::span<const int> members)
{
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    FixedAssetRecord& asset = FixedAssetArchive.Read;
    // With members given, the other fields keep these defaults instead of leftovers from an
    // earlier read.
    asset = FixedAssetRecord();
    const std::int16_t status = VmxScan(FixedAssetArchive.Handle, 1, QString(), asset, [&](const QString& key) {
        visit(key, asset);
        return true;
    }, members);
    const bool whole = status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex;
    if (!whole)
        ArchiveCall(CallSite(ArchiveOperation::Read, ArchiveDefs::FixedAssetArchive, position), status);
    CloseFixedAssetArchive();
    return whole;
}
