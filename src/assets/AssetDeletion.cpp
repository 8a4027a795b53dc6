/*
 * Deletes one asset in two stages. The description is first turned into a record key, then a unit
 * of work locks that key, reads the record again and deletes it only if it is still the one found.
 * The archive stays open across both stages, and the log entry is written after the deletion has
 * succeeded and the archive is closed.
 */
#include "assets/AssetDeletion.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

constexpr ArchiveCallSite DeleteSite = CallSite(ArchiveOperation::Delete, ArchiveDefs::FixedAssetArchive, 9221);
constexpr ArchiveCallSite ReadSite = CallSite(ArchiveOperation::Read, ArchiveDefs::FixedAssetArchive, 9221);

} // namespace

QString AssetDeletedMeanwhileText()
{
    return QStringLiteral("Il bene ammortizzabile non risulta più registrato: non è stato cancellato");
}

AssetDeletion DeleteAsset(const QString& description)
{
    if (description.isEmpty())
        return AssetDeletion::Ignored;
    // Asked before the archive is opened, so nothing is held while the user decides. Any answer
    // but Yes cancels.
    if (ShowMessage(QStringLiteral("Il bene ammortizzabile sarà cancellato definitivamente e non potrà essere recuperato. Confermare l'operazione?"),
                    MessageStyle::QuestionNo, QString())
        != MessageResult::Yes)
        return AssetDeletion::NotConfirmed;
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return AssetDeletion::Failed;
    const ArchiveHandle handle = FixedAssetArchive.Handle;
    QString indexKey, key;
    FixedAssetRecord found;
    // Index 1 is searched by description and yields the record's key, which the unit of work uses
    // on index 0.
    if (VmxGet(handle, 1, ReadMode::Equal, description, indexKey, key, found) != ArchiveStatus::Ok) {
        CloseFixedAssetArchive();
        Beep();
        return AssetDeletion::Refused;
    }
    bool gone = false;
    const bool deleted = RunUnitOfWork(DeleteSite, [&] {
        gone = false;
        // The lock has to come before the second read; a record read first could still change
        // before it was deleted.
        if (!ArchiveCallOk(ReadSite, WaitForRecordLock(handle, key)))
            return false;
        QString storedIndexKey, storedKey;
        FixedAssetRecord stored;
        const std::int16_t read = VmxGet(handle, 0, ReadMode::Equal, key, storedIndexKey, storedKey, stored);
        bool done = false;
        if (read != ArchiveStatus::Ok && read != ArchiveStatus::NotFound) {
            // A read error other than a missing record is no sign that the asset went away, so the
            // flag stays false and the outcome is Failed, not Refused.
            ArchiveCall(ReadSite, read);
        } else if (read == ArchiveStatus::NotFound || stored.Description != found.Description) {
            gone = true;
            ShowMessageAfterWork(AssetDeletedMeanwhileText(), MessageStyle::Exclamation, QString());
        } else {
            done = ArchiveCallOk(DeleteSite, VmxDelete(handle, key));
        }
        // All three branches come through here, so the lock is released whether or not the record
        // was deleted.
        VmxUnlock(handle, key);
        return done;
    });
    CloseFixedAssetArchive();
    if (!deleted)
        return gone ? AssetDeletion::Refused : AssetDeletion::Failed;
    LogMessageText = QStringLiteral("Cancellato dai beni ammortizzabili ") + description;
    WriteLogEntry();
    return AssetDeletion::Deleted;
}
