#pragma once

#include "core/records/FixedAssetRecord.h"

#include <QString>
#include <functional>

enum class AssetRewrite {
    Rewritten,
    Refused,  // the asset is gone, or the change refused itself; said why, nothing written
    Failed,   // an archive call failed and was reported; nothing written
};

// What a change does to the asset, inside the unit of work: `stored` is the asset as read again
// under its lock, `write` a copy of it to set the caller's members in. Returning false refuses the
// change (after saying why with ShowMessageAfterWork). It may run more than once (see
// RunUnitOfWork), so it takes everything from `stored` and its own inputs.
using AssetChangeWork = std::function<bool(const FixedAssetRecord& stored, FixedAssetRecord& write)>;

// The one way an asset is changed, so that what another window or copy of the program wrote
// meanwhile is kept: in one unit of work, the asset's record lock, the record read again by its
// key, the change made to a copy of it, the rewrite, the unlock. Failures are reported at
// `position` (read or write of the asset archive). An asset deleted meanwhile is refused with a
// message.
AssetRewrite RewriteAsset(const QString& key, int position, const AssetChangeWork& change);
// The same on the asset archive already open, for work over many assets (left open).
AssetRewrite RewriteAssetInOpenArchive(const QString& key, int position, const AssetChangeWork& change);

// The record lock that keeps two assets from taking one description: held, inside a unit of work,
// by whoever checks a description and then writes it. No asset has this key.
bool LockAssetDescriptions(int position);

// The key of the asset described as `description` (blanks around it apart), or "" when none is.
// Reads the open asset archive without touching its buffers.
QString AssetKeyOfDescription(const QString& description);

QString AssetNoLongerRegisteredText();
