/*
 * Registers an SQLite file layer that wraps the default one and can fail, stop, kill or interrupt
 * the process at a chosen file operation. Each open file is a FaultyFile holding the real file, to
 * which calls are passed on. Writes, syncs and removals go through step, which counts them against
 * the armed limits. The FaultyDisk methods only set the shared variables below, so one object at a
 * time can be in use, and it must outlive the connections opened through it.
 */
#include "support/FaultyDisk.h"

#include "core/isam/WholeArchives.h"

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace {

bool diskFull = false;
int writesSeen = 0;
// Zero arms nothing, since the counters are raised before they are compared and so start at 1.
int failingWrite = 0;
int failingCode = SQLITE_OK;
int killingStep = 0;
int stoppingStep = 0;
int stepsToStop = 0;
int readsToFailure = 0;  // reads left before the failing ones; 0: reads go through
int readFailureCode = SQLITE_OK;
int stepsSeen = 0;
bool killAtSuperRemoval = false;
int actingStep = 0;
int stepsToAct = 0;
std::function<void()> actAtStep;
bool actDone = false;
enum { NoRace, RaceBeforeOpen, RaceBeforeRemoval } superJournalRace = NoRace;
bool raceLost = false;

// Counts a write, sync or removal; the result the step gives instead of being done, if any: a
// sync fails as an input/output error also on a full disk.
int step(bool removal, int ioError)
{
    // The kill, stop and act counters advance only while armed, each on its own, and include
    // removals.
    if (killingStep > 0 && ++stepsSeen == killingStep)
        raise(SIGKILL);
    if (stoppingStep > 0 && ++stepsToStop == stoppingStep)
        raise(SIGSTOP);
    if (actingStep > 0 && ++stepsToAct == actingStep && actAtStep) {
        actDone = true;
        // Emptied before the call, so that archive writes made by the act itself, which come back
        // through step, cannot start it again.
        const std::function<void()> act = std::exchange(actAtStep, nullptr);
        act();
    }
    // Removals are left out of writesSeen. With failWrite(2) the first write counts 1 and passes,
    // the second counts 2 and fails, and the third counts 3 and passes again.
    if (removal || ++writesSeen != failingWrite)
        return SQLITE_OK;
    return failingCode == SQLITE_FULL && ioError == SQLITE_IOERR_WRITE ? SQLITE_FULL : ioError;
}
std::function<void()> onRelease;
// A forked child inherits onRelease; comparing process ids keeps the child from calling it.
pid_t releaseOwner = 0;
bool releasing = false;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs faultyVfs;

struct FaultyFile {
    // Must stay the first member: SQLite hands back a pointer to it, which is cast to the whole
    // FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* real(sqlite3_file* f)
{
    return reinterpret_cast<FaultyFile*>(f)->real;
}

int xClose(sqlite3_file* f)
{
    const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
    // The real file was allocated apart from SQLite's own block in xOpen, so it is freed here.
    sqlite3_free(real(f));
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 at)
{
    // With failReads(3) the count goes 3, 2, 1 over two good reads; the third brings it to 0 and
    // fails. Setting it back to 1 makes the next read reach 0 again.
    if (readsToFailure > 0 && --readsToFailure == 0) {
        readsToFailure = 1;  // and every read after it
        return readFailureCode;
    }
    return real(f)->pMethods->xRead(real(f), p, n, at);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 at)
{
    // Returns before step, so writes refused by a full disk are not counted and trigger no kill,
    // stop or act.
    if (diskFull)
        return SQLITE_FULL;
    if (const int rc = step(false, SQLITE_IOERR_WRITE))
        return rc;
    return real(f)->pMethods->xWrite(real(f), p, n, at);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); }
int xSync(sqlite3_file* f, int flags)
{
    if (const int rc = step(false, SQLITE_IOERR_FSYNC))
        return rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l)
{
    const int rc = real(f)->pMethods->xUnlock(real(f), l);
    // The check may use archives and so release locks itself; the releasing flag keeps that from
    // calling it again.
    if (l == SQLITE_LOCK_NONE && onRelease && !releasing && getpid() == releaseOwner) {
        releasing = true;
        onRelease();
        releasing = false;
    }
    return rc;
}
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }

// Version 1 tells SQLite that the shared-memory and memory-mapping entries, the six nulls at the
// end, are not there to call.
const sqlite3_io_methods methods = {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                    xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// SQLite names a super-journal after the main database, followed by "-mj" and random digits.
bool isSuperJournal(const char* name)
{
    return name && std::strstr(name, "-mj");
}

// Removes the super-journal as the other copy would, when this process is to lose the race there.
void loseRace(const char* name, int at)
{
    if (superJournalRace != at || !isSuperJournal(name))
        return;
    // Disarmed first, so the race happens once. The removal goes straight to the real layer and is
    // not counted as a step; raceLost stays false if it fails.
    superJournalRace = NoRace;
    raceLost = realVfs->xDelete(realVfs, name, 0) == SQLITE_OK;
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    // SQLite opens a super-journal read-only when it looks into it during a rollback; the open
    // that creates it is read-write and is not raced.
    if ((flags & SQLITE_OPEN_SUPER_JOURNAL) && (flags & SQLITE_OPEN_READONLY))
        loseRace(name, RaceBeforeOpen);
    auto* f = reinterpret_cast<FaultyFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set, so they stay null until the
    // real open succeeds, and the failure path frees the real file itself.
    f->base.pMethods = nullptr;
    f->real = static_cast<sqlite3_file*>(sqlite3_malloc(realVfs->szOsFile));
    std::memset(f->real, 0, size_t(realVfs->szOsFile));
    const int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(f->real);
        return rc;
    }
    f->base.pMethods = &methods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (killAtSuperRemoval && isSuperJournal(name))
        raise(SIGKILL);
    loseRace(name, RaceBeforeRemoval);
    // The result is ignored because a removal is never failed here; the call is for the kill, stop
    // and act counters.
    step(true, SQLITE_OK);
    return realVfs->xDelete(realVfs, name, syncDir);
}

} // namespace

FaultyDisk::FaultyDisk()
{
    // Archives closed before come back through this layer, not on connections of the one before.
    VmxCloseKeptConnections();
    // Looked up before the new layer is registered as default, or it would wrap itself.
    realVfs = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other callbacks; only opening and removing are replaced.
    faultyVfs = *realVfs;
    faultyVfs.iVersion = 1;
    faultyVfs.zName = "faulty-disk";
    // SQLite allocates this many bytes for each file it opens, so it must be the wrapper's size,
    // not the real layer's.
    faultyVfs.szOsFile = int(sizeof(FaultyFile));
    faultyVfs.xOpen = xOpen;
    faultyVfs.xDelete = xDelete;
    sqlite3_vfs_register(&faultyVfs, 1);
}

FaultyDisk::~FaultyDisk()
{
    diskFull = false;
    // These variables outlive the object, so anything left armed would strike the next FaultyDisk.
    failingWrite = killingStep = stoppingStep = actingStep = readsToFailure = 0;
    actAtStep = nullptr;
    killAtSuperRemoval = false;
    superJournalRace = NoRace;
    onRelease = nullptr;
    // Kept connections still call into faultyVfs and must be closed before it is unregistered.
    VmxCloseKeptConnections();
    sqlite3_vfs_unregister(&faultyVfs);
    sqlite3_vfs_register(realVfs, 1);
}

void FaultyDisk::setFull(bool full)
{
    diskFull = full;
}

void FaultyDisk::setOnRelease(std::function<void()> check)
{
    onRelease = std::move(check);
    releaseOwner = getpid();
}

void FaultyDisk::countWrites()
{
    writesSeen = 0;
    // Counting also disarms a failure set by failWrite, which shares the same counter.
    failingWrite = 0;
}

int FaultyDisk::writesCounted() const
{
    return writesSeen;
}

void FaultyDisk::failWrite(int n, int code)
{
    writesSeen = 0;
    failingWrite = n;
    failingCode = code;
}

void FaultyDisk::killAtSuperJournalRemoval()
{
    killAtSuperRemoval = true;
}

void FaultyDisk::loseSuperJournalRace(SuperJournalRace at)
{
    superJournalRace = at == SuperJournalRace::BeforeOpen ? RaceBeforeOpen : RaceBeforeRemoval;
    raceLost = false;
}

bool FaultyDisk::superJournalRaceLost() const
{
    return raceLost;
}

void FaultyDisk::killAt(int n)
{
    stepsSeen = 0;
    killingStep = n;
}

void FaultyDisk::stopAt(int n)
{
    stepsToStop = 0;
    stoppingStep = n;
}

void FaultyDisk::actAt(int n, std::function<void()> act)
{
    stepsToAct = 0;
    actingStep = n;
    actAtStep = std::move(act);
    actDone = false;
}

bool FaultyDisk::acted() const
{
    return actDone;
}

void FaultyDisk::failReads(int n, int code)
{
    readsToFailure = n;
    readFailureCode = code;
}
