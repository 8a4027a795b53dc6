/*
 * Marks an asset as disposed of, with a date and a note. The refusal rules stand in one function
 * and are applied twice: to the record found by description, before the user is asked, and to the
 * stored record during the rewrite. The second pass matters because the asset may change while the
 * question is open.
 */
#include "assets/AssetDisposal.h"

#include "assets/AssetLookup.h"
#include "assets/AssetRewrite.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

constexpr int RewritePosition = 1154;

// Why the asset as stored cannot be disposed of on `date`, or "" when it can.
QString refusal(const FixedAssetRecord& asset, const QString& date)
{
    // An earlier disposal is tested first, so it is the reason given even when the date is wrong
    // too.
    if (asset.Disposed == 1)
        return AssetAlreadyDisposedText();
    // Only an earlier date is refused: an asset can be disposed of on the day it was bought.
    if (DateToYmd(date) < DateToYmd(asset.PurchaseDate))
        return DisposalBeforePurchaseText();
    return {};
}

} // namespace

QString AssetAlreadyDisposedText()
{
    return QStringLiteral("   Il bene ammortizzabile risulta già dismesso");
}

QString DisposalBeforePurchaseText()
{
    return QStringLiteral("La data inserita è precedente alla data di acquisto.");
}

AssetDisposal DisposeAsset(const QString& description, QString& date, const QString& note)
{
    if (description.isEmpty())
        return AssetDisposal::Ignored;
    if (!ValidateDate(date))
        return AssetDisposal::DateRefused;
    const std::optional<FoundAsset> found = FindAssetByDescription(description);
    if (!found) {
        Beep();
        return AssetDisposal::Refused;
    }
    // Checked before the question, so the user is not asked to confirm a disposal that would be
    // refused.
    if (const QString why = refusal(found->record, date); !why.isEmpty()) {
        Beep();
        ShowMessage(why, MessageStyle::Exclamation, QString());
        return AssetDisposal::Refused;
    }
    if (ShowMessage(QStringLiteral("Il bene ammortizzabile sarà dismesso definitivamente e non potrà essere annullata l'operazione. Confermare?"),
                    MessageStyle::QuestionNo, QString())
        != MessageResult::Yes)
        return AssetDisposal::NotConfirmed;
    // The date is copied once validated, and the callback both checks and stores this copy.
    const QString disposalDate = date;
    const AssetRewrite rewrite = RewriteAsset(found->key, RewritePosition, [&](const FixedAssetRecord& stored, FixedAssetRecord& write) {
        if (const QString why = refusal(stored, disposalDate); !why.isEmpty()) {
            ShowMessageAfterWork(why, MessageStyle::Exclamation, QString());
            return false;
        }
        // These three fields are the only ones the callback sets; it leaves the plan and the
        // amounts alone.
        write.Disposed = 1;
        write.DisposalDate = disposalDate;
        write.DisposalNotes = note;
        return true;
    });
    switch (rewrite) {
    case AssetRewrite::Rewritten: return AssetDisposal::Disposed;
    case AssetRewrite::Refused: return AssetDisposal::Refused;
    case AssetRewrite::Failed: break;
    }
    return AssetDisposal::Failed;
}
