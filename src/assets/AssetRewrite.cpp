/*
 * Changes a stored asset by locking it, reading it again and rewriting a modified copy, all within
 * one unit of work. RewriteAsset adds the opening and closing of the archive around
 * RewriteAssetInOpenArchive, which does the work through the shared read and write buffers. The
 * description lock and key search serve callers that must keep descriptions unique.
 */
#include "assets/AssetRewrite.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

const QString DescriptionLockKey = QStringLiteral("descr");

ArchiveCallSite readSite(int position)
{
    return CallSite(ArchiveOperation::Read, ArchiveDefs::FixedAssetArchive, position);
}

ArchiveCallSite writeSite(int position)
{
    return CallSite(ArchiveOperation::Write, ArchiveDefs::FixedAssetArchive, position);
}

} // namespace

QString AssetNoLongerRegisteredText()
{
    return QStringLiteral("Il bene ammortizzabile non risulta più registrato: la variazione non è stata salvata");
}

bool LockAssetDescriptions(int position)
{
    // There is no matching unlock here, so the caller must be inside a unit of work.
    return ArchiveCallOk(readSite(position), WaitForRecordLock(FixedAssetArchive.Handle, DescriptionLockKey));
}

QString AssetKeyOfDescription(const QString& description)
{
    // Local variables receive the result, which leaves a record already prepared in the write
    // buffer intact.
    QString indexKey, primaryKey;
    FixedAssetRecord found;
    if (VmxGet(FixedAssetArchive.Handle, 1, ReadMode::Equal, description.trimmed(), indexKey, primaryKey, found)
        != ArchiveStatus::Ok)
        return {};
    return primaryKey;
}

AssetRewrite RewriteAsset(const QString& key, int position, const AssetChangeWork& change)
{
    OpenFixedAssetArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return AssetRewrite::Failed;
    const AssetRewrite rewrite = RewriteAssetInOpenArchive(key, position, change);
    CloseFixedAssetArchive();
    return rewrite;
}

AssetRewrite RewriteAssetInOpenArchive(const QString& key, int position, const AssetChangeWork& change)
{
    const ArchiveHandle handle = FixedAssetArchive.Handle;
    bool refused = false;
    const bool written = RunUnitOfWork(writeSite(position), [&] {
        // A repeated run must not inherit the refusal of an earlier one.
        refused = false;
        // Locked before the read: otherwise another copy could write in between, and the rewrite
        // would undo its change.
        if (!ArchiveCallOk(readSite(position), WaitForRecordLock(handle, key)))
            return false;
        QString indexKey, primaryKey;
        const std::int16_t read = VmxGet(handle, 0, ReadMode::Equal, key, indexKey, primaryKey, FixedAssetArchive.Read);
        bool done = false;
        if (read != ArchiveStatus::Ok && read != ArchiveStatus::NotFound) {
            ArchiveCall(readSite(position), read);
        } else if (read == ArchiveStatus::NotFound) {
            refused = true;
            ShowMessageAfterWork(AssetNoLongerRegisteredText(), MessageStyle::Exclamation, QString());
        } else {
            // The copy is made before the change, so members that the change does not set are
            // written back with their stored values.
            CopyFixedAssetRecordForWrite();
            if (!change(FixedAssetArchive.Read, FixedAssetArchive.Write))
                refused = true;
            else
                done = ArchiveCallOk(writeSite(position), VmxPut(handle, key, FixedAssetArchive.Write, WriteMode::Replace));
        }
        // Inside the unit the unlock takes effect when the unit ends.
        VmxUnlock(handle, key);
        // False keeps the unit from being reported as written, whether the cause was a refusal or
        // a failed call.
        return done;
    });
    if (written)
        return AssetRewrite::Rewritten;
    // Both cases arrive here with nothing written; the flag set inside the work tells them apart.
    return refused ? AssetRewrite::Refused : AssetRewrite::Failed;
}
