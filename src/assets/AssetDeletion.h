#pragma once

#include <QString>

enum class AssetDeletion {
    Ignored,       // no description: nothing done
    NotConfirmed,  // "No" at the question: nothing read, deleted or logged
    Refused,       // no asset bears the description (a beep), or it went meanwhile (said): nothing logged
    Deleted,       // deleted and logged; the window empties its field
    Failed,        // reported; nothing deleted, nothing logged
};

// Deletes for good, after the user's confirmation, the asset described exactly as `description`,
// with its plan, and logs "Cancellato dai beni ammortizzabili " and the description. The asset is
// read again under its lock in the unit of work that deletes it, so one renamed or deleted by
// another copy since the look-up is left alone.
AssetDeletion DeleteAsset(const QString& description);

QString AssetDeletedMeanwhileText();
