/*
 * Reads, raises and locks the named counters in their archive. The reads and writes go through the
 * archive's shared read and write buffers, so each call overwrites what the one before left there.
 * Both ways of advancing a counter share one routine and differ in the limit and in how they
 * report reaching it. Locking is left to the caller, who must hold the lock from before the read
 * until after the write, or two copies could hand out the same number.
 */
#include "core/counters/Counters.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

#include <limits>

namespace {

// Reads the counter into the read buffer and reports the read.
bool readCounter(const QString& name, int position)
{
    QString indexKey, primaryKey;
    return ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, position),
                         VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, CounterArchive.Read));
}

// Writes the write buffer under the counter's name (mode 0), with the text the counter had, and
// reports the write.
bool writeCounter(const QString& name, int position)
{
    // The whole record is written, so without this copy the counter would take whatever text the
    // write buffer last held.
    CounterArchive.Write.Text = CounterArchive.Read.Text;
    return ArchiveCallOk(CallSite(ArchiveOperation::Write, ArchiveDefs::CounterArchive, position),
                         VmxPut(CounterArchive.Handle, name, CounterArchive.Write, WriteMode::Write));
}

// Reads the counter, and unless it stands at `last` or beyond, adds one and writes it back.
std::int32_t advance(const QString& name, CounterPositions positions, bool flush, std::int32_t last, bool& atEnd)
{
    atEnd = false;
    if (!readCounter(name, positions.read))
        return 0;
    // Tested before adding, which also keeps the largest 32-bit value from overflowing. With a
    // last value of 99999, a counter at 99998 returns 99999, and the next call returns 0 and
    // writes nothing.
    if (CounterArchive.Read.Value >= last) {
        atEnd = true;
        return 0;
    }
    ++CounterArchive.Read.Value;
    CounterArchive.Write.Value = CounterArchive.Read.Value;
    if (!writeCounter(name, positions.write))
        return 0;
    // A failed flush returns 0 too, so the caller does not use a number that may not have reached
    // the disk.
    if (flush && (LastArchiveStatus = VmxFlush(CounterArchive.Handle)) != ArchiveStatus::Ok)
        return 0;
    return CounterArchive.Read.Value;
}

ArchiveHandle countersOf(ArchiveHandle counters)
{
    // Zero stands for no handle given and selects the chosen year's counters.
    return counters != 0 ? counters : CounterArchive.Handle;
}

} // namespace

void CopyCounterValueForWrite()
{
    CounterArchive.Write.Value = CounterArchive.Read.Value;
}

bool LockCounter(const QString& name, ArchiveHandle counters)
{
    LastArchiveStatus = WaitForRecordLock(countersOf(counters), name);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

bool TryLockCounter(const QString& name)
{
    LastArchiveStatus = VmxLock(CounterArchive.Handle, name);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

void UnlockCounter(const QString& name, ArchiveHandle counters)
{
    // Replaces LastArchiveStatus, so a caller that needs the status of earlier work must read it
    // before unlocking.
    LastArchiveStatus = VmxUnlock(countersOf(counters), name);
}

std::int32_t AdvanceCounter(const QString& name, CounterPositions positions, bool flush)
{
    bool atEnd = false;
    const std::int32_t value = advance(name, positions, flush, std::numeric_limits<std::int32_t>::max(), atEnd);
    // The read itself went well, so without this the caller would get 0 with no error to explain
    // it.
    if (atEnd)
        LastArchiveStatus = ArchiveStatus::IoError;  // a counter at its end hands out nothing more
    return value;
}

std::int32_t AdvanceCounterUpTo(const QString& name, std::int32_t last, bool& atEnd, CounterPositions positions)
{
    return advance(name, positions, true, last, atEnd);
}

bool RaiseCounter(const QString& name, std::int32_t value, CounterPositions positions)
{
    if (!readCounter(name, positions.read))
        return false;
    // An equal or lower value counts as success without a write: with 120 stored, raising to 100
    // leaves 120.
    if (value <= CounterArchive.Read.Value)
        return true;
    CounterArchive.Write.Value = value;
    if (!writeCounter(name, positions.write))
        return false;
    LastArchiveStatus = VmxFlush(CounterArchive.Handle);
    return true;
}
