#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveSlot.h"

#include <array>

// Where a numbered due date goes: the counter that numbers its schedule, the schedule's number in
// the status reports and the positions of the counter's read, the counter's write and the append.
struct NumberedAppendSite {
    QString counter;
    int archiveNumber = 0;
    std::array<int, 3> positions{};
};

// Appends the write buffer of `slot` (its schedule open) under the next value of the counter,
// holding the counter's lock from its first read to the append. A key already in use (a record
// written under it some other way) takes the next value, so the due date is never lost for it.
// False when the due date was not written (reported); the status stays in LastArchiveStatus.
template <class R>
bool AppendNumberedDueDate(ArchiveSlot<R>& slot, const NumberedAppendSite& site)
{
    const auto& positions = site.positions;
    if (!LockCounter(site.counter)) {
        ReportArchiveError(CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, positions[0]));
        return false;
    }
    std::int16_t inserted = ArchiveStatus::Ok;
    do {
        // A counter that cannot be read or written numbers nothing; its status is reported already.
        const std::int32_t value = AdvanceCounter(site.counter, {positions[0], positions[1]});
        if (value == 0) {
            UnlockCounter(site.counter);
            return false;
        }
        inserted = VmxPut(slot.Handle, EightDigitKey(value), slot.Write, WriteMode::Insert);
    } while (inserted == ArchiveStatus::KeyExists);
    const bool appended = ArchiveCallOk({ArchiveOperation::Write, site.archiveNumber, positions[2]}, inserted);
    UnlockCounter(site.counter);
    LastArchiveStatus = inserted;
    return appended;
}
