/*
 * Checks an edited asset and rewrites it in the archive. The checks that need only the window's
 * values and a first look for a duplicate description run before any writing, so most refusals
 * come early. The rewrite then runs through a callback given to RewriteAsset, which repeats
 * against the stored record what another copy of the program may have changed. The callback
 * returns false to refuse, and the outcome is translated into the result the window acts on.
 */
#include "assets/AssetChange.h"

#include "assets/AssetRewrite.h"
#include "assets/DepreciationPlan.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

constexpr int RewritePosition = 1153;

AssetChangeResult refused(const QString& text, const QString& title = QString(), AssetChangeField field = AssetChangeField::None)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
    return {AssetChange::Refused, field};
}

QString descriptionTakenText()
{
    return QStringLiteral("Descrizione già registrata");
}

bool descriptionChanged(const LoadedAsset& loaded, const AssetEntry& entry)
{
    // Case is ignored, so changing "Furgone" to "FURGONE" is no renaming and skips both searches
    // for another holder.
    return entry.description.toUpper() != loaded.description.toUpper();
}

// The window's values into the write buffer; members 14 and 27 stay as `stored` has them.
void fillRecord(const AssetEntry& entry, const GridRowArray& plan, const FixedAssetRecord& stored, FixedAssetRecord& write)
{
    // The entry goes in first, because the loop below is bounded by the last plan row of the
    // record being written. Booked flags are carried over by row number, not by year.
    PutAssetEntry(entry, plan, write);
    write.ManualPlan = stored.ManualPlan;
    for (int row = 0; row <= write.LastPlanRow; ++row)
        write.PlanPosted[std::size_t(row)] = stored.PlanPosted[std::size_t(row)];
}

} // namespace

QString AssetDisposedText()
{
    return QStringLiteral("Bene già dismesso");
}

AssetChangeResult SaveAssetChanges(const LoadedAsset& loaded, const AssetEntry& entry, const GridRowArray& plan)
{
    if (entry.description.isEmpty())
        return {AssetChange::Ignored, AssetChangeField::None};
    if (loaded.key.isEmpty()) {
        Beep();
        return {AssetChange::Refused, AssetChangeField::None};
    }
    // Worked out in Money rather than in doubles, so the test for zero is exact: 1000 with 1200
    // already depreciated is negative, and 1000 with 1000 is zero. Both are refused, with
    // different messages.
    const Money depreciable = Money::fromDouble(entry.amount) - Money::fromDouble(entry.alreadyDepreciated);
    if (depreciable < Money())
        return refused(QStringLiteral("Importo da ammortizzare negativo"));
    if (depreciable.isZero() || Money::fromDouble(entry.toDepreciate).isZero())
        return refused(QStringLiteral("Importo da ammortizzare uguale a zero"));

    const bool renamed = descriptionChanged(loaded, entry);
    if (renamed) {
        OpenFixedAssetArchive();
        // If the archive does not open, the holder stays empty and the check under the lock
        // decides. Finding the loaded asset itself as holder is no conflict.
        const QString holder = LastArchiveStatus == ArchiveStatus::Ok ? AssetKeyOfDescription(entry.description) : QString();
        CloseFixedAssetArchive();
        if (!holder.isEmpty() && holder != loaded.key)
            return refused(descriptionTakenText(), QStringLiteral("Errore"), AssetChangeField::Description);
    }
    if (PlanQuotaTotal(plan).isZero())
        return refused(QStringLiteral("Nessuna rata pianificata"));

    bool taken = false;
    const AssetRewrite rewrite = RewriteAsset(loaded.key, RewritePosition, [&](const FixedAssetRecord& stored, FixedAssetRecord& write) {
        // Cleared on entry, so that it describes the latest run should the callback run more than
        // once.
        taken = false;
        if (stored.Disposed != 0) {
            ShowMessageAfterWork(AssetDisposedText(), MessageStyle::Exclamation, QString());
            return false;
        }
        // The check again, under the lock a registration takes too: no other copy gives the
        // description to an asset between the check and the rewrite.
        if (renamed) {
            if (!LockAssetDescriptions(RewritePosition))
                return false;
            const QString holder = AssetKeyOfDescription(entry.description);
            if (!holder.isEmpty() && holder != loaded.key) {
                taken = true;
                ShowMessageAfterWork(descriptionTakenText(), MessageStyle::Exclamation, QStringLiteral("Errore"));
                return false;
            }
        }
        // Reached only when no check has refused, so the write buffer is filled last.
        fillRecord(entry, plan, stored, write);
        return true;
    });
    switch (rewrite) {
    case AssetRewrite::Rewritten: return {AssetChange::Saved, AssetChangeField::None};
    // The flag separates a duplicate description, which sends the focus back to that field, from
    // the other refusals, which name no field.
    case AssetRewrite::Refused: return {AssetChange::Refused, taken ? AssetChangeField::Description : AssetChangeField::None};
    case AssetRewrite::Failed: break;
    }
    return {AssetChange::Failed, AssetChangeField::None};
}
