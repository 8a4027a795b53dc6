#pragma once

#include <QString>

enum class AssetDisposal {
    Ignored,       // no description: nothing done
    DateRefused,   // said by the date check; the window puts the focus on the date
    Refused,       // no such asset, disposed already or a date before the purchase: beeped and said
    NotConfirmed,  // "No" at the question: nothing written, the fields keep their texts
    Disposed,      // the window empties its fields
    Failed,        // reported; nothing written, the window keeps the date and the note
};

// Records that the asset described exactly as `description` left the business on `date`
// ("dd/mm/yyyy", checked here) with `note`: disposed flag, date and note through RewriteAsset,
// after the user's confirmation. The refusals are checked again under the asset's lock, so a
// disposal made meanwhile by another copy is not made twice.
AssetDisposal DisposeAsset(const QString& description, QString& date, const QString& note);

QString AssetAlreadyDisposedText();
QString DisposalBeforePurchaseText();
