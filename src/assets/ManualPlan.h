#pragma once

#include "assets/AssetChange.h"
#include "assets/GridRowArray.h"

#include <QString>

enum class ManualPlanSave {
    Ignored,  // no description: nothing done
    Refused,  // no plan of an asset shown, or the asset disposed or deleted since: beeped, nothing written
    Saved,    // the window empties itself
    Failed,   // reported; nothing written
};

// Writes the plan typed by hand into the asset it was loaded from (`loaded.key`; none once the
// grid was emptied or a look-up refused): its rows, the slots past them emptied, and the mark of a
// plan typed by hand. Every other member, and the booked flag of each row kept, stay as stored
// when the asset is rewritten.
ManualPlanSave SaveManualPlan(const LoadedAsset& loaded, const QString& description, const GridRowArray& plan);
