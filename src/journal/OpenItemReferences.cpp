/*
 * Rewrites the open-item reference of a list of journal lines, with one keyed read and one replace
 * per line. Grouping and clearing share rewriteReferences and differ only in the value passed. If
 * the journal can't be opened, the call ends with nothing changed.
 */
#include "journal/OpenItemReferences.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

#include <optional>

namespace {

const ArchiveCallSite RewriteLine = CallSite(ArchiveOperation::Write, ArchiveDefs::JournalArchive, 299);

// Rewrites the lines with `reference`, or with the reference of the first line found when none.
void rewriteReferences(const std::vector<QString>& keys, std::optional<QString> reference)
{
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return;
    (void)RunUnitOfWork(RewriteLine, [&] {
        std::optional<QString> value = reference;
        for (const QString& key : keys) {
            QString indexKey, primaryKey;
            JournalLineRecord& line = JournalArchive.Read;
            if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, line) != ArchiveStatus::Ok)
                continue;
            // With keys A, B, C and A unreadable, B supplies the value, which is then written to B
            // and C.
            if (!value)
                value = line.OpenItemReference;
            JournalLineRecord& write = JournalArchive.Write;
            // The replace writes a whole record, so the other fields are carried over from the
            // line read.
            write.assign(line);
            write.OpenItemReference = *value;
            if (!ArchiveCallOk(RewriteLine, VmxPut(JournalArchive.Handle, key, write, WriteMode::Replace)))
                return false;
        }
        return true;
    });
    CloseJournalArchive();
}

} // namespace

void GroupOpenItemLines(const std::vector<QString>& keys)
{
    rewriteReferences(keys, std::nullopt);
}

void ClearOpenItemReferences(const std::vector<QString>& keys)
{
    // A null QString still fills the optional, so no line's own reference is taken.
    rewriteReferences(keys, QString());
}
