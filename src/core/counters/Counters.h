#pragma once

#include "core/isam/Isam.h"

#include <QString>
#include <cstdint>

// The named counters of the chosen company and year (CounterArchive, open while a company is
// chosen). A counter holds the last value handed out and only grows; it is read and written again
// only while its record lock, or the posting lock on "mc", keeps every other copy of the program away.
// Inside a unit of work a counter moves with the unit: a unit rolled back gives its values back,
// so no number is lost or handed out twice.

// The position numbers under which one caller reports a counter's read and write.
struct CounterPositions {
    int read = 0;
    int write = 0;
};

// Copies the value (member 1) of the counter read buffer into the write buffer; nothing else.
void CopyCounterValueForWrite();

// Waits until the counter's record lock is granted: up to the patience (SetOtherCopiesPatience), or
// inside a unit of work until the unit gives way. False when the lock was not granted; the status is then in LastArchiveStatus.
// `counters` names another year's counter archive, open on a handle of its own (0: the chosen
// year's); the year-end procedures lock the counters of two years.
[[nodiscard]] bool LockCounter(const QString& name, ArchiveHandle counters = 0);
// Takes the counter's record lock only when no other copy of the program holds it: false at once
// otherwise (LastArchiveStatus is then ArchiveStatus::Locked), or when the lock failed.
[[nodiscard]] bool TryLockCounter(const QString& name);
// Releases the counter's lock and leaves the status in LastArchiveStatus, for callers that report it.
void UnlockCounter(const QString& name, ArchiveHandle counters = 0);

// Reads the counter, adds one, writes it back (mode 0) and flushes the counters (unless `flush` is
// false), reporting the read and the write (operations 5 and 4, archive 4) at `positions`; the
// counter keeps its own text.
// Returns the new value, or 0 when the counter could not be read or written: nothing may then be
// numbered with it, and LastArchiveStatus tells why. The caller holds the counter's lock or "mc".
[[nodiscard]] std::int32_t AdvanceCounter(const QString& name, CounterPositions positions, bool flush = true);

// AdvanceCounter for a counter whose values must not pass `last` (keys of a fixed width): a counter
// that already stands at `last` is left as it is, and the call returns 0 with `atEnd` set and
// LastArchiveStatus 0, so that the caller can tell the user instead of reporting an archive error.
[[nodiscard]] std::int32_t AdvanceCounterUpTo(const QString& name, std::int32_t last, bool& atEnd, CounterPositions positions);

// Writes `value` into a counter whose lock the caller holds, when it is greater than the value
// stored, and flushes; reports the read and the write at `positions`. A counter never goes back.
// False when the counter could not be read or written (LastArchiveStatus tells why).
[[nodiscard]] bool RaiseCounter(const QString& name, std::int32_t value, CounterPositions positions);
