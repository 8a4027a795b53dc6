#pragma once

#include "assets/AssetRegistration.h"
#include "assets/GridRowArray.h"

#include <QString>

// The asset the change window shows: its key and its description as stored ("" when none).
struct LoadedAsset {
    QString key;
    QString description;
};

enum class AssetChange {
    Ignored,   // no description: nothing said, nothing written
    Refused,   // beeped (and said why); nothing written
    Saved,
    Failed,    // an archive call failed and was reported; nothing written
};

// What refused a change, where a window puts the focus after it.
enum class AssetChangeField { None, Description };

struct AssetChangeResult {
    AssetChange outcome = AssetChange::Failed;
    AssetChangeField field = AssetChangeField::None;
};

// Checks the window's values and plan (rows 0 to the plan's last) and rewrites the loaded asset
// with them through RewriteAsset: the description trimmed, the other texts as shown, the amounts,
// rate and half-rate option, the plan rows and every slot past them cleared. The manual-plan flag
// and the booked flags stay as stored when the asset is rewritten. Refuses with no asset loaded
// (a beep), amounts that leave nothing to depreciate, a description another asset holds, a plan
// of no quota, and an asset disposed or deleted since it was loaded.
AssetChangeResult SaveAssetChanges(const LoadedAsset& loaded, const AssetEntry& entry, const GridRowArray& plan);

QString AssetDisposedText();
