#include "core/isam/WorkUnit.h"
#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"

#include "core/isam/ArchiveStatus.h"
#include "core/isam/CrashLeftovers.h"
#include "core/isam/RecordLocks.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/SideFiles.h"
#include "core/isam/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <utility>

namespace work_unit {

namespace {

using namespace ArchiveStatus;
using LockRef = QPair<int, QString>;

// A records file attached to the units' connection, and the file it was when attached: a file
// another copy removed or made anew since is not the archive any more.
struct Attachment {
    QByteArray schema;
    dev_t device = 0;
    ino_t inode = 0;
};

struct Unit {
    bool open = false;
    // The connection stays open from unit to unit, with its files attached, its pages cached and
    // its statements prepared: a unit then costs little more than its own writes.
    sqlite3* db = nullptr;
    QHash<QString, Attachment> attached;
    // The files the open unit read or wrote through its connection: each is found to be still the
    // file attached when the unit first reaches it, and is held (read or written) until the unit
    // ends.
    QSet<QString> touched;
    QSet<QString> written;   // the files the open unit wrote
    QSet<QString> verified;  // the attached files found in the open unit to be still at their path
    int schemasNamed = 0;    // schema names are never given twice
    ForgetStatements forget = nullptr;
    std::int16_t failure = Ok;
    bool failureRefused = false;  // the failure is a write the system refused
    std::uint64_t writes = 0;
    QSet<LockRef> taken;     // locks taken inside the unit
    QSet<LockRef> released;  // unlocks asked for inside the unit
    QSet<int> lockFiles;     // kept open while the unit holds locks there
    QHash<int, int> takenIn; // the number of locks taken inside the unit, by lock file
    bool leftoversLookedFor = false;  // in the folder of the first file the open unit wrote
    struct timespec waitStarted = {};
    int waitLimitMs = 1000;
};

// Set once, when the unit is made; the fork handler reaches it through this (see RecordLocks).
Unit* made = nullptr;

// A child of fork() (tests start copies of the program so) neither uses its parent's connection
// nor settles its parent's locks: the connection is left to the parent, unclosed (closing it in
// the child could roll back the parent's open unit in the files). Only the statements the
// handles prepared on it are finalized, which frees memory and touches no file.
void forgetParentsUnit()
{
    if (!made)
        return;
    Unit& u = *made;
    if (u.forget)
        u.forget(QString());
    u.db = nullptr;
    u.attached.clear();
    u.touched.clear();
    u.written.clear();
    u.verified.clear();
    u.taken.clear();
    u.released.clear();
    u.lockFiles.clear();
    u.takenIn.clear();
    u.failure = Ok;
    u.failureRefused = false;
    u.open = false;
}

// Never destroyed, like the lock registry: handles closed by static destructors at exit may
// still reach it.
Unit& unit()
{
    static Unit* const u = [] {
        made = new Unit;
        pthread_atfork(nullptr, nullptr, forgetParentsUnit);
        return made;
    }();
    return *u;
}

// A link at the name is not the file attached, even one leading to it (see VmxStillOpenOn).
bool identify(const QString& path, Attachment& a)
{
    struct stat st = {};
    if (own_files::lookAtOwnPath(QFile::encodeName(path).constData(), &st, false) != 0)
        return false;
    a.device = st.st_dev;
    a.inode = st.st_ino;
    return true;
}

bool unchanged(const QString& path, const Attachment& a)
{
    Attachment now;
    return identify(path, now) && now.device == a.device && now.inode == a.inode;
}

void closeConnection(Unit& u)
{
    if (!u.db)
        return;
    if (u.forget)
        u.forget(QString());
    sqlite3_close(u.db);
    u.db = nullptr;
    u.attached.clear();
    u.verified.clear();
}

void detach(Unit& u, const QString& dataPath)
{
    if (u.forget)
        u.forget(dataPath);
    sqlite_connection::execute(u.db, "DETACH " + u.attached.value(dataPath).schema);
    u.attached.remove(dataPath);
}

// The attached file the open unit does not use, to make room for another; empty when none.
QString spareAttachment(const Unit& u)
{
    for (auto it = u.attached.constBegin(); it != u.attached.constEnd(); ++it) {
        if (it->schema != "main" && !u.touched.contains(it.key()))
            return it.key();
    }
    return QString();
}

// Lets go of an attached file the open unit has not reached: detached, or, when it is the
// connection's main file, the connection closed (its transaction holds nothing yet; the next
// write opens it anew). False when the main file must go and the unit holds other files.
bool letGo(Unit& u, const QString& dataPath)
{
    if (u.attached.value(dataPath).schema != "main")
        detach(u, dataPath);
    else if (u.touched.isEmpty())
        closeConnection(u);
    else
        return false;
    return true;
}

// True when the open unit may reach the attached file `dataPath` through its connection. The
// first time in a unit, the file is looked at: another copy of the program may have removed it or
// made it anew since it was attached, and the file it replaced must never be read or written.
// Such an attachment is let go of (false).
bool reach(Unit& u, const QString& dataPath)
{
    auto it = u.attached.constFind(dataPath);
    if (it == u.attached.constEnd())
        return false;
    if (!u.verified.contains(dataPath)) {
        if (!unchanged(dataPath, *it)) {
            letGo(u, dataPath);  // never the main file, looked at as the unit began
            return false;
        }
        u.verified.insert(dataPath);
    }
    u.touched.insert(dataPath);
    return true;
}

// The connection's main file is looked at as each unit begins, whether the unit reaches it or
// not: a commit over several files makes its super-journal beside it, and the main file can only
// be let go of by closing the connection, before the unit holds anything.
void verifyMainFile(Unit& u)
{
    for (auto it = u.attached.constBegin(); it != u.attached.constEnd(); ++it) {
        if (it->schema != "main")
            continue;
        if (unchanged(it.key(), *it))
            u.verified.insert(it.key());
        else
            closeConnection(u);
        return;
    }
}

std::int64_t millisecondsSince(const struct timespec& start)
{
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

void keepLockFile(Unit& u, int lockFile)
{
    if (u.lockFiles.contains(lockFile))
        return;
    record_locks::retainFile(lockFile);
    u.lockFiles.insert(lockFile);
}

// A unit that locks many records of one archive locks all its keys at once: each lock the kernel
// keeps on a file makes every later lock or unlock there slower, so one per record held until the
// commit would make a long run slower with every record. Another copy then waits for any record of
// the archive until the unit ends, as it would have for the records the unit locked. The range is
// tried each time the count doubles, so a refusal (another copy holds a record there) costs little.
constexpr int LocksBeforeEveryKey = 256;

void noteLockTaken(Unit& u, int lockFile)
{
    const int taken = ++u.takenIn[lockFile];
    if (taken >= LocksBeforeEveryKey && (taken & (taken - 1)) == 0)
        record_locks::lockEveryKey(lockFile);
}

QByteArray pragmaValue(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* s = nullptr;
    QByteArray value;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
        value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    return value;
}

// The first file opens the connection, as its main database; the others are attached to it.
std::int16_t attach(Unit& u, const QString& dataPath, QByteArray& schema)
{
    if (!u.db) {
        schema = "main";
        std::int16_t status = sqlite_connection::open(dataPath, u.db);
        // Every file keeps the page cache of an archive's own connection: a unit that rewrites
        // thousands of records then writes fewer of their pages out before its commit.
        if (status == Ok)
            status = sqlite_connection::execute(u.db, "BEGIN");
        if (status != Ok)
            closeConnection(u);
        return status;
    }
    if (u.attached.size() > sqlite3_limit(u.db, SQLITE_LIMIT_ATTACHED, -1)) {
        const QString spare = spareAttachment(u);
        if (spare.isEmpty())
            return TooManyFiles;
        detach(u, spare);
    }
    schema = "w" + QByteArray::number(++u.schemasNamed);
    sqlite3_stmt* s = nullptr;
    const QByteArray sql = "ATTACH ?1 AS " + schema;
    int rc = sqlite3_prepare_v2(u.db, sql.constData(), int(sql.size()), &s, nullptr);
    if (rc == SQLITE_OK) {
        const QByteArray path = dataPath.toUtf8();
        sqlite3_bind_text(s, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(s);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE && rc != SQLITE_OK) {
        const std::int16_t status = sqlite_connection::statusOf(rc, u.db);
        return status == Missing ? IoError : status;
    }
    // The synchronous setting cannot change inside a transaction: an attached file takes SQLite's
    // default, which must be full (or more) and its journal a rollback journal, as for every
    // connection of the engine, or the unit would not be durable and the file is refused.
    const std::int16_t status = sqlite_connection::execute(u.db, "PRAGMA " + schema + ".mmap_size=0; PRAGMA " + schema
                                                                     + ".cache_size=-" + QByteArray::number(sqlite_connection::CacheKiB));
    const QByteArray sync = pragmaValue(u.db, "PRAGMA " + schema + ".synchronous");
    const QByteArray journal = pragmaValue(u.db, "PRAGMA " + schema + ".journal_mode");
    if (status == Ok && sync.toInt() >= 2 && journal == "delete")
        return Ok;
    // Another's write-ahead log beside the file turns it from a rollback journal: told as it is,
    // looked at before the detach, at which SQLite may remove it (the detach's own result is not
    // the failure's).
    if (status == Ok)
        side_files::lookBeside(dataPath);
    sqlite3_exec(u.db, ("DETACH " + schema).constData(), nullptr, nullptr, nullptr);
    return status != Ok ? status : IoError;
}

// The connection's main file, after which a commit over several files names its super-journal.
QString mainFile(const Unit& u)
{
    for (auto it = u.attached.constBegin(); it != u.attached.constEnd(); ++it) {
        if (it->schema == "main")
            return it.key();
    }
    return QString();
}

} // namespace

void setForgetStatements(ForgetStatements forget)
{
    unit().forget = forget;
}

bool isOpen()
{
    return unit().open;
}

std::int16_t begin()
{
    Unit& u = unit();
    if (u.open)
        return IoError;
    verifyMainFile(u);
    if (u.db && sqlite_connection::execute(u.db, "BEGIN") != Ok)
        closeConnection(u);
    u.open = true;
    u.failure = Ok;
    u.failureRefused = false;
    u.leftoversLookedFor = false;
    ++u.writes;
    return Ok;
}

namespace {

// The unit's failure, handed back to its caller as the refusal it was when the system refused a
// write: the caller reports it long after the call that failed.
std::int16_t failureAsNoted(const Unit& u)
{
    return u.failureRefused ? refused_writes::note(u.failure) : u.failure;
}

} // namespace

std::int16_t finish(bool commit)
{
    Unit& u = unit();
    if (!u.open)
        return IoError;
    if (!u.db)
        return failureAsNoted(u);
    if (commit && u.failure == Ok) {
        const std::int16_t status = [&] {
            const crash_leftovers::CommitUnderway underway(u.written.size() > 1 ? mainFile(u) : QString());
            return underway.gaveWay() ? Locked : sqlite_connection::execute(u.db, "COMMIT");
        }();
        if (status == Ok) {
            // A commit of one file removes its journal without syncing the folder, so a power cut
            // could bring the journal back and undo the commit. Across several files the commit is
            // the removal of the super-journal, which SQLite makes durable itself.
            if (u.written.size() == 1)
                sqlite_connection::syncFolderOf(*u.written.constBegin());
            return Ok;
        }
        fail(status);
    }
    if (!sqlite3_get_autocommit(u.db))
        sqlite_connection::execute(u.db, "ROLLBACK");
    return failureAsNoted(u);
}

void end(bool committed)
{
    Unit& u = unit();
    // After a failure of the files themselves the connection is not trusted again.
    if (u.failure != Ok && u.failure != Locked)
        closeConnection(u);
    if (u.db && !sqlite3_get_autocommit(u.db))
        closeConnection(u);
    for (const LockRef& lock : committed ? u.released : u.taken)
        record_locks::unlock(lock.first, lock.second);
    for (int lockFile : u.lockFiles) {
        record_locks::unlockEveryKey(lockFile);
        record_locks::releaseFile(lockFile);
    }
    u.taken.clear();
    u.released.clear();
    u.lockFiles.clear();
    u.takenIn.clear();
    u.touched.clear();
    u.written.clear();
    u.verified.clear();
    u.open = false;
}

bool find(const QString& dataPath, sqlite3*& db, QByteArray& schema)
{
    Unit& u = unit();
    if (!reach(u, dataPath))
        return false;
    db = u.db;
    schema = u.attached.value(dataPath).schema;
    return true;
}

std::int16_t join(const QString& dataPath, sqlite3*& db, QByteArray& schema)
{
    Unit& u = unit();
    if (u.failure != Ok)
        return u.failure;
    // What copies of the program that died inside a unit left is looked for as each unit begins to
    // write; nothing there waits for another copy.
    if (!u.leftoversLookedFor) {
        u.leftoversLookedFor = true;
        crash_leftovers::removeIn(QFileInfo(dataPath).absolutePath());
    }
    if (reach(u, dataPath)) {
        schema = u.attached.value(dataPath).schema;
    } else {
        if (u.failure != Ok)
            return u.failure;
        Attachment a;
        std::int16_t status = identify(dataPath, a) ? attach(u, dataPath, a.schema) : IoError;
        if (status != Ok) {
            fail(status);
            return status;
        }
        schema = a.schema;
        u.attached.insert(dataPath, a);
        u.touched.insert(dataPath);
    }
    u.written.insert(dataPath);
    db = u.db;
    return Ok;
}

bool holds(const QString& dataPath)
{
    for (const QString& touched : unit().touched) {
        if (held_looks::sameFile(touched, dataPath))
            return true;
    }
    return false;
}

bool release(const QString& dataPath)
{
    Unit& u = unit();
    if (holds(dataPath))
        return false;
    for (auto it = u.attached.constBegin(); it != u.attached.constEnd(); ++it) {
        if (held_looks::sameFile(it.key(), dataPath))
            return letGo(u, it.key());
    }
    return true;
}

std::uint64_t writes()
{
    return unit().writes;
}

void noteWrite()
{
    ++unit().writes;
}

void fail(std::int16_t status)
{
    Unit& u = unit();
    if (u.open && u.failure == Ok && status != Ok) {
        // A side file of a file the unit reached that stood in the way is looked for now, before
        // the rollback, whichever call the failure came at.
        if (status != Locked && status != OutOfMemory)
            side_files::lookAfterFailure(u.db);
        u.failure = status;
        u.failureRefused = refused_writes::noted(status) && !side_files::noted();
    }
}

std::int16_t failure()
{
    return unit().failure;
}

namespace {

int patienceMs = 60000;
bool outlastedNote = false;
std::int64_t waitOutsideStarted = 0;

} // namespace

void setPatienceMs(int milliseconds)
{
    patienceMs = milliseconds;
}

std::int64_t startedNow()
{
    struct timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool outlasted(std::int64_t startMs)
{
    if (startedNow() - startMs < patienceMs)
        return false;
    outlastedNote = true;
    return true;
}

bool takeOutlasted()
{
    return std::exchange(outlastedNote, false);
}

int patienceSeconds()
{
    return std::max(1, (patienceMs + 500) / 1000);
}

bool keepWaiting(int attempt)
{
    Unit& u = unit();
    if (!u.open) {
        if (attempt == 0) {
            waitOutsideStarted = startedNow();
            outlastedNote = false;
        }
        return !outlasted(waitOutsideStarted);
    }
    if (attempt == 0)
        clock_gettime(CLOCK_MONOTONIC, &u.waitStarted);
    if (u.failure == Locked)
        return false;  // the unit gives way already: nothing inside it waits any more
    if (millisecondsSince(u.waitStarted) < u.waitLimitMs)
        return true;
    fail(Locked);
    return false;
}

void setWaitLimitMs(int milliseconds)
{
    unit().waitLimitMs = milliseconds;
}

void lockTaken(int lockFile, const QString& key, bool heldBefore)
{
    Unit& u = unit();
    const LockRef lock{lockFile, key};
    u.released.remove(lock);
    if (heldBefore || u.taken.contains(lock))
        return;
    keepLockFile(u, lockFile);
    u.taken.insert(lock);
    noteLockTaken(u, lockFile);
}

void unlockAsked(int lockFile, const QString& key)
{
    Unit& u = unit();
    keepLockFile(u, lockFile);
    u.released.insert({lockFile, key});
}

} // namespace work_unit
