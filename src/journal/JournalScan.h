#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

#include <span>

// A line whose index value is the start key itself: read or passed over.
enum class StartKey { Included, Excluded };

// The end of the journal, or a failed read: a status other than 0 and 1 is reported at `where`
// (false), so that a scan cut short is never taken for a whole one.
inline bool JournalReadEndedWell(std::int16_t status, const ArchiveCallSite& where)
{
    if (status == ArchiveStatus::Ok || status == ArchiveStatus::NotFound)
        return true;
    ArchiveCall(where, status);
    return false;
}

// Reads the open journal in the order of `index` from `key`, handing each line (in JournalArchive's
// read buffer) with its primary key to `visit` until it returns false or the journal ends. Each line
// is read on its own, so `visit` may wait for the user. False when a read failed, reported at
// `position` (the lookup of the key) or `read` (the lines after it).
template <class Visit>
bool ScanJournal(int index, const QString& key, StartKey start, const ArchiveCallSite& position, const ArchiveCallSite& read,
                 Visit visit)
{
    QString indexKey, primaryKey;
    JournalLineRecord& line = JournalArchive.Read;
    const std::int16_t found = VmxGet(JournalArchive.Handle, index, ReadMode::Equal, key, indexKey, primaryKey, line);
    if (!JournalReadEndedWell(found, position))
        return false;
    // The lookup stands on a line whose index value is the key itself; the next reads follow it.
    if (found == ArchiveStatus::Ok && start == StartKey::Included && !visit(primaryKey, line))
        return true;
    for (;;) {
        const std::int16_t status = VmxGet(JournalArchive.Handle, index, ReadMode::Next, QString(), indexKey, primaryKey, line);
        LastArchiveStatus = status;
        if (status != ArchiveStatus::Ok)
            return JournalReadEndedWell(status, read);
        if (!visit(primaryKey, line))
            return true;
    }
}

// The same from `key` on, the line whose index value is the key included, in one read of the
// journal (VmxScan): faster over many lines, but other copies' writes wait until it ends, so
// `visit` must neither wait for the user nor take a lock. With `members`, only those members of
// each line are read. False when a read failed: reported at `position` (the lookup of the key)
// when it came before the first line, else at `read`.
template <class Visit>
bool ScanJournalInOneRead(int index, const QString& key, const ArchiveCallSite& position, const ArchiveCallSite& read, Visit visit,
                          std::span<const int> members = {})
{
    JournalLineRecord& line = JournalArchive.Read;
    bool reached = false;
    LastArchiveStatus = VmxScan(JournalArchive.Handle, index, key, line, [&](const QString& primaryKey) {
        reached = true;
        return visit(primaryKey, line);
    }, members);
    return JournalReadEndedWell(LastArchiveStatus, reached ? read : position);
}

// The same, every failed read reported at `read`.
template <class Visit>
bool ScanJournalInOneRead(int index, const QString& key, const ArchiveCallSite& read, Visit visit, std::span<const int> members = {})
{
    return ScanJournalInOneRead(index, key, read, read, visit, members);
}
