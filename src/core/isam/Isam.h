#pragma once

#include "core/isam/ArchiveStatus.h"
#include "core/isam/Record.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// The archive library: indexed record files with one primary key and secondary indexes, shared
// by several copies of the program. Every call returns a status (see ArchiveStatus).
//
// Read modes of VmxGet: 1 looks a key up (and positions there, also on a miss: before the first
// greater key), 2 reads the next entry, 4 the previous one. Each handle keeps its own position
// in every index. Write modes of VmxPut: 0 inserts or replaces, 1 inserts only, 2 replaces.
using ArchiveHandle = int;

namespace ReadMode {
constexpr int Equal = 1;
constexpr int Next = 2;
constexpr int Previous = 4;
} // namespace ReadMode

namespace WriteMode {
constexpr int Write = 0;
constexpr int Insert = 1;
constexpr int Replace = 2;
} // namespace WriteMode

std::int16_t VmxCreate(const QString& name, int keyLength, int reserved1, int reserved2, int reserved3,
                       const QString& fieldSpec);
std::int16_t VmxOpen(const QString& name, int reserved, int access, ArchiveHandle& handle);
std::int16_t VmxClose(ArchiveHandle& handle);
std::int16_t VmxGet(ArchiveHandle handle, int index, int mode, const QString& key, QString& indexKey,
                    QString& primaryKey, Record& record);
std::int16_t VmxPut(ArchiveHandle handle, const QString& primaryKey, const Record& record, int mode);
// Rewrites the record stored under `primaryKey` in place with `members` (numbers from 1, ascending,
// none of them a secondary key) as `record` holds them, its other members as they are stored; 1 when
// no record has that key. Only inside a unit of work, where nobody else writes between the read of
// the stored record and its rewrite: a rewrite of a few figures of a large record.
std::int16_t VmxPutMembers(ArchiveHandle handle, const QString& primaryKey, const Record& record, std::span<const int> members);
std::int16_t VmxDelete(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxLock(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxUnlock(ArchiveHandle handle, const QString& primaryKey);
// Repeats VmxLock while another copy of the program holds the key, as every caller of a lock
// does; returns 0 when granted, or the status of a lock call that failed for another reason.
// Inside a unit of work the wait is bounded (see below): 3 then means the unit gives way. Outside
// a unit it lasts up to the patience (SetOtherCopiesPatience): 3 then means it gave up.
std::int16_t WaitForRecordLock(ArchiveHandle handle, const QString& primaryKey);
// Whether another copy of the program holds the key's lock, asked without taking it: 0 when none
// does, 3 when one does. A key may be locked without a record: another copy's lock on such a key is
// a mark it keeps only as long as it runs.
std::int16_t VmxLockedElsewhere(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxFlush(ArchiveHandle handle);
std::int16_t VmxBOF(ArchiveHandle handle, int index);
// Reads the entries of `index` from `key` on, as a mode-1 lookup of `key` and mode-2 reads after it
// would, in one read of the archive: each record is decoded into `record` and handed to `visit`
// with its primary key, until `visit` returns false or the entries end. The scan sees the archive
// as it stood when it began, and other copies' writes wait until it ends, so `visit` must neither
// wait for the user nor take a lock. Returns 1 at the end of the index, 0 when `visit` ended the
// scan (the index then stands at that entry for mode-2 reads), another status when a read failed.
// With `members` (numbers from 1, ascending), `visit` finds only those members of each entry in
// `record`, the others as an earlier entry left them; when the scan ends, `record` holds the whole
// of the last entry visited, as a mode-2 read would have left it. With `members` and `admits`, each
// entry's first chosen member is read first and `admits` (finding it in `record`) decides whether the
// entry is read on and visited, or passed over.
std::int16_t VmxScan(ArchiveHandle handle, int index, const QString& key, Record& record,
                     const std::function<bool(const QString& primaryKey)>& visit, std::span<const int> members = {},
                     const std::function<bool()>& admits = {});
std::int16_t VmxKill(const QString& name);

// Units of work. Between VmxBeginWork and VmxCommitWork, every write made through any handle, in
// any archive, belongs to the unit: other copies of the program see all of it at the commit, or
// none of it, also when this copy dies or the disk fails on the way (the next open of each archive
// rolls back what a dead unit left). Reads through the unit's archives see its own writes.
// - Record locks taken inside the unit, and every unlock asked for inside it, last until the unit
//   ends: a commit carries out the unlocks; a rollback gives back the locks taken in the unit and
//   keeps those held before it. VmxFlush does nothing inside a unit: the commit is durable.
// - Every wait inside a unit, for a record lock (through WaitForRecordLock) or for an archive
//   another copy is writing, is bounded (SetWorkWaitLimit): past it the call returns 3 and the unit
//   gives way; it can then only be rolled back, and its work is run again from the start.
// - The first failed call inside a unit (any status but 0, 1 and 2) dooms it: later writes return
//   that status, and VmxCommitWork rolls back and returns it.
// - A unit holds at most eleven archives; the twelfth written gives 18. Archives a unit holds
//   cannot be created, erased or rebuilt before it ends (14): those it wrote, and those written by
//   an earlier unit that it read (such reads see the archive as it was at the first of them,
//   with the unit's own writes, and other copies commit to it only once the unit ended).
// VmxCommitWork returns 0 when committed; VmxRollbackWork 0, or the unit's failure (3 when it
// gave way). Units do not nest: VmxBeginWork inside a unit gives 14.
std::int16_t VmxBeginWork();
std::int16_t VmxCommitWork();
std::int16_t VmxRollbackWork();
bool VmxInWork();
// How long a wait inside a unit lasts before the unit gives way; one second unless set.
void SetWorkWaitLimit(int milliseconds);
// How long work waits for other copies of the program in all before it ends with status 3 and the
// words that say so: a wait outside a unit, or a unit that keeps giving way; one minute unless set.
void SetOtherCopiesPatience(int milliseconds);

// Repair calls on the archive whose data file is `dataFileName` (name + ".isd", any case): VTMakeMap
// writes a lost definition file again; VTRebuild checks and repairs the archive, "-EOF-," in `text`.
std::int16_t VTMakeMap(const QString& dataFileName, int reserved, int& result);
std::int16_t VTRebuild(const QString& dataFileName, QString& text, int reserved, int& result1, int& result2);

// True when `handle` is open on the archive `name` in this process and its records file is still the
// file at that path: no copy of the program removed it or made it anew since the handle was opened,
// and no link stands at its name, even one leading to it. For archives kept open from one use to
// the next.
bool VmxStillOpenOn(ArchiveHandle handle, const QString& name);

// The damage check of an archive's first open in a run reads the whole records file. Where it
// would hold up a window, the window kit sets a schedule: the check of a file of at least
// `fromBytes` is then put off, its first open calling `schedule` (once for all the checks put off
// meanwhile), and runs when the kit calls VmxRunDeferredChecks, once the window's first screen is
// shown. Until then the archive is read as it is; a write to it runs its check first. An archive
// found damaged, at its open or later, fails every later call on it with 14 for the rest of the run
// (closing it excepted). Without a schedule every check runs at the open.
void SetDeferredDamageChecks(std::function<void()> schedule, qint64 fromBytes);
void VmxRunDeferredChecks();

// The definition of an open archive (for tools that read any archive).
const FieldSpec* ArchiveFieldSpec(ArchiveHandle handle);
int ArchiveKeyLength(ArchiveHandle handle);
