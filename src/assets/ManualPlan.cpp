/*
 * Writes a plan typed by hand over the stored plan of its asset and translates the rewrite's
 * outcome into the one the window acts on.
 */
#include "assets/ManualPlan.h"

#include "assets/AssetRegistration.h"
#include "assets/AssetRewrite.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

constexpr int RewritePosition = 1159;

} // namespace

ManualPlanSave SaveManualPlan(const LoadedAsset& loaded, const QString& description, const GridRowArray& plan)
{
    if (description.isEmpty())
        return ManualPlanSave::Ignored;
    if (loaded.key.isEmpty()) {
        Beep();
        return ManualPlanSave::Refused;
    }
    const AssetRewrite rewrite = RewriteAsset(loaded.key, RewritePosition, [&](const FixedAssetRecord& stored, FixedAssetRecord& write) {
        // The disposal is looked up in the stored record and not in the loaded one, so an asset
        // disposed while its plan was open is still caught. Returning false here comes before
        // anything is put into the record to be written.
        if (stored.Disposed != 0) {
            ShowMessageAfterWork(AssetDisposedText(), MessageStyle::Exclamation, QString());
            return false;
        }
        write.ManualPlan = 1;
        PutPlanRows(plan, write);
        return true;
    });
    switch (rewrite) {
    case AssetRewrite::Rewritten: return ManualPlanSave::Saved;
    case AssetRewrite::Refused: return ManualPlanSave::Refused;
    case AssetRewrite::Failed: break;
    }
    return ManualPlanSave::Failed;
}
