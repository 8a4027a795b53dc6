#include "core/isam/SqliteConnection.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/SideFiles.h"
#include "core/isam/WorkUnit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace sqlite_connection {

namespace {

using namespace ArchiveStatus;

// A write beyond the file-size limit of the process must fail with "disk full", not end the
// program: the signal only notes that the limit was reached. SQLite keeps no errno of the failed
// write, so the note tells a full disk apart from an input/output error.
volatile std::sig_atomic_t fileSizeLimitReached = 0;

void noteFileSizeLimit(int)
{
    fileSizeLimitReached = 1;
}

void watchFileSizeLimit()
{
    static const bool watching = [] {
        struct sigaction action = {};
        action.sa_handler = noteFileSizeLimit;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return sigaction(SIGXFSZ, &action, nullptr) == 0;
    }();
    Q_UNUSED(watching);
}

bool fileSizeLimitWasReached()
{
    const bool reached = fileSizeLimitReached != 0;
    fileSizeLimitReached = 0;
    return reached;
}

// Other copies of the program hold a database only for one statement, or for one unit of work:
// wait for them, up to the patience as for record locks, rather than fail a write. Inside a unit of
// work the wait is bounded: the unit then gives way and is run again (see WorkUnit).
int busyHandler(void*, int attempt)
{
    if (!work_unit::keepWaiting(attempt))
        return 0;
    struct timespec ts = {0, (attempt < 20 ? 100000L : 2000000L)};
    nanosleep(&ts, nullptr);
    return 1;
}

// A copy of the program that died inside a unit of work leaves a journal beside each file the
// unit wrote, all naming one super-journal. Whichever copy next reads a file rolls it back, and
// the copy that rolls back the last of them removes the super-journal; each first looks whether
// the other journals still name it. Two copies that roll back the last files at the same moment
// both get there: the second finds a journal or the super-journal removed just before it opens
// or removes it, and SQLite fails its call (a disk I/O error, or "unable to open"), although its
// own file is rolled back whole and nothing is wrong with the disk. The call is sound once run
// again.
bool lostRollbackRace(sqlite3* db)
{
    // A side file that stood in the way is no race: nothing lets it go by itself.
    if (side_files::noted())
        return false;
    const int code = sqlite3_extended_errcode(db);
    return code == SQLITE_IOERR_DELETE_NOENT || ((code & 0xFF) == SQLITE_CANTOPEN && sqlite3_system_errno(db) == ENOENT);
}

// Each run again means yet another copy died inside a unit of the same files meanwhile; past this
// many the failure is reported.
constexpr int RaceRetries = 8;

bool succeeded(int rc)
{
    return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE;
}

template <class Call> int runAgainAfterRace(sqlite3* db, Call call)
{
    const bool alone = sqlite3_get_autocommit(db) != 0;
    for (int attempt = 0;; ++attempt) {
        const int rc = call();
        if (succeeded(rc) || !alone || attempt == RaceRetries || !lostRollbackRace(db))
            return rc;
    }
}

// Every file SQLite opens, an archive's records file, its journal or a super-journal a journal
// names, is opened without waiting, and only a plain file (or the folder it makes durable) is
// kept: a pipe at the name would keep the program waiting for ever. SQLite names a file by the
// real path of its folder, which it looks up before it opens the file: below the data directory
// the file is opened, and removed, without following a link on the way, so that a folder swapped
// for a link in between (a backup's scratch folder) leads nothing outside. The system's source of
// random bytes is a device, and opened as one (a data directory may lie below "/dev/shm").
// A new records file is made as any file the user makes (0666 less the umask), not with SQLite's
// own fixed 0644, so that the other users of a group-writable data directory can post on it; a
// journal then takes the modes of its records file, as SQLite sets them once it is made, so that
// any of them can roll it back.
int openOwnFile(const char* path, int flags, int mode)
{
    if (std::strcmp(path, "/dev/urandom") == 0)
        return ::open(path, flags, mode);
    const int fd = own_files::openOwnPath(path, flags, (flags & O_CREAT) ? mode_t(0666) : mode_t(mode));
    if (fd < 0) {
        const int err = errno;
        side_files::noteRefused(path, err);
        errno = err;
    }
    return fd;
}

// A side file that cannot be removed (a folder, another account's file in a folder that lets each
// user remove only their own) is noted as one that cannot be opened.
int removeOwnFile(const char* path)
{
    const int rc = own_files::removeOwnPath(path);
    if (rc != 0) {
        const int err = errno;
        side_files::noteRefused(path, err);
        errno = err;
    }
    return rc;
}

// SQLite's own way to a file's full name follows each link on its path by name: through a folder
// swapped on the way to the data directory meanwhile, it would name the file where that swap
// leads. A file below the data directory the start holds keeps the name it was given, which every
// open and removal then reaches from the folder held (see own_files::holdDataFolder).
int (*systemFullPathname)(sqlite3_vfs*, const char*, int, char*) = nullptr;
const char* const HeldFilesLayer = "zelpa-cartella-tenuta";

int fullPathname(sqlite3_vfs* files, const char* name, int size, char* out)
{
    if (!own_files::isBelowHeldDataFolder(name))
        return systemFullPathname(files, name, size, out);
    const size_t length = std::strlen(name);
    if (length + 1 > size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, name, length + 1);
    return SQLITE_OK;
}

// SQLite tells whether a file moved, and whether a journal is there to roll back, by looking at
// its name: below the data directory it looks from the folder held, as it opens.
int statOwnFile(const char* path, struct stat* st)
{
    return own_files::lookAtOwnPath(path, st, true);
}

int lstatOwnFile(const char* path, struct stat* st)
{
    return own_files::lookAtOwnPath(path, st, false);
}

void openFilesAsOwn()
{
    static const bool installed = [] {
        sqlite3_vfs* files = sqlite3_vfs_find("unix");
        if (!files || !files->xSetSystemCall
            || files->xSetSystemCall(files, "open", reinterpret_cast<sqlite3_syscall_ptr>(openOwnFile)) != SQLITE_OK
            || files->xSetSystemCall(files, "unlink", reinterpret_cast<sqlite3_syscall_ptr>(removeOwnFile)) != SQLITE_OK
            || files->xSetSystemCall(files, "stat", reinterpret_cast<sqlite3_syscall_ptr>(statOwnFile)) != SQLITE_OK
            || files->xSetSystemCall(files, "lstat", reinterpret_cast<sqlite3_syscall_ptr>(lstatOwnFile)) != SQLITE_OK
            || files->xSetSystemCall(files, "access", reinterpret_cast<sqlite3_syscall_ptr>(own_files::mayReachOwnPath)) != SQLITE_OK)
            return false;
        static sqlite3_vfs heldFiles = *files;
        systemFullPathname = files->xFullPathname;
        heldFiles.zName = HeldFilesLayer;
        heldFiles.xFullPathname = fullPathname;
        return sqlite3_vfs_register(&heldFiles, 0) == SQLITE_OK;
    }();
    Q_UNUSED(installed);
}

// SQLite's own file layer, the names of the data directory held kept as given, where SQLite's
// own is asked for or is the default one; another made the default (a test's faulty disk) is
// used as it is.
const char* layerFor(const char* fileLayer)
{
    const sqlite3_vfs* fallback = sqlite3_vfs_find(nullptr);
    const bool systems = fileLayer ? std::strcmp(fileLayer, "unix") == 0 : fallback && std::strcmp(fallback->zName, "unix") == 0;
    return systems && sqlite3_vfs_find(HeldFilesLayer) ? HeldFilesLayer : fileLayer;
}

} // namespace

std::int16_t statusOf(int rc, sqlite3* db, bool opening)
{
    const int err = db ? sqlite3_system_errno(db) : 0;
    if (succeeded(rc)) {
        side_files::forget();
        return Ok;
    }
    // A side file that stood in the way is told as such by the report: the archive is there, and
    // the work does not run again, nor waits for another copy (a journal this account may not
    // write looks to SQLite like another copy's that must be rolled back first).
    side_files::lookAfterFailure(db);
    if (side_files::noted() && (rc & 0xFF) != SQLITE_NOMEM)
        return IoError;
    // Inside a unit of work the unit gives way and runs again, as for a wait that ran out: its
    // own transaction may be the call that lost the race, and is rolled back whole.
    if (db && work_unit::isOpen() && !succeeded(rc) && lostRollbackRace(db))
        return Locked;
    switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE: return Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Locked;  // only where a unit of work stopped waiting
    case SQLITE_FULL: return refused_writes::note(DiskFull);
    case SQLITE_NOMEM: return OutOfMemory;
    case SQLITE_READONLY: return refused_writes::note(ReadOnly);
    case SQLITE_CANTOPEN:
        // A link where the engine's own file belongs: it is not followed, and not taken for missing
        // either, lest the archive be made anew.
        if (db && sqlite3_extended_errcode(db) == SQLITE_CANTOPEN_SYMLINK)
            return IoError;
        if (err == EMFILE || err == ENFILE)
            return TooManyFiles;
        // Something that is not a file (a pipe) at the name: the archive is there, but unreadable.
        if (err == ENXIO)
            return IoError;
        if (!opening && (err == EACCES || err == EPERM || err == EROFS))
            return refused_writes::note(ReadOnly);  // the journal cannot be made beside read-only data
        return opening ? Missing : IoError;
    case SQLITE_IOERR:
        return err == ENOSPC || err == EDQUOT || err == EFBIG || fileSizeLimitWasReached() ? refused_writes::note(DiskFull) : IoError;
    default: return IoError;
    }
}

std::int16_t execute(sqlite3* db, const QByteArray& sql)
{
    return statusOf(runAgainAfterRace(db, [&] { return sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr); }), db);
}

int step(sqlite3* db, sqlite3_stmt* statement)
{
    return runAgainAfterRace(db, [&] {
        const int rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            sqlite3_reset(statement);  // keeps the bindings for the run again
        return rc;
    });
}

QByteArray fileName(const QString& path)
{
    // Below the data directory held the name stays as given: it is reached from the folder held.
    if (own_files::isBelowHeldDataFolder(QFile::encodeName(path).constData()))
        return QFile::encodeName(path);
    QString real;
    if (!DataPath.isEmpty() && path.startsWith(DataPath)) {
        const QString root = QFileInfo(DataPath).canonicalFilePath();
        if (!root.isEmpty())
            real = root + u'/' + path.mid(DataPath.size());
    }
    if (real.isEmpty()) {
        const QFileInfo file(path);
        const QString folder = file.dir().canonicalPath();
        real = folder.isEmpty() ? path : folder + u'/' + file.fileName();
    }
    return real.toUtf8();
}

int openFile(const QString& path, sqlite3*& db, int flags, const char* fileLayer)
{
    db = nullptr;
    openFilesAsOwn();
    const QByteArray name = fileName(path);
    // SQLite makes its journal as a plain file of one name, and opens no other: a link, a second
    // name of another file, a pipe or a device at the journal's name is nobody's journal, and
    // would only take the journal's pages elsewhere, keep every copy from reading or writing the
    // file, or wait for ever.
    own_files::removeUnlessPlain(QFile::decodeName(name + "-journal"));
    return sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOFOLLOW, layerFor(fileLayer));
}

std::int16_t open(const QString& path, sqlite3*& db, bool create)
{
    watchFileSizeLimit();
    const int rc = openFile(path, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0));
    std::int16_t status = statusOf(rc, db, !create);
    if (status == Ok) {
        sqlite3_busy_handler(db, busyHandler, nullptr);
        // Each write commits at once, visible to every copy of the program, and reaches the disk
        // before the call returns: a power failure never damages an archive or loses a write.
        // Files are never mapped: a file cut short under the program gives a status, not a fault.
        status = execute(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA mmap_size=0; PRAGMA cache_size=-"
                                 + QByteArray::number(CacheKiB));
    }
    if (status != Ok) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return status;
}

std::int16_t syncFolderOf(const QString& filePath)
{
    const int fd = own_files::openFolder(QFileInfo(filePath).absolutePath());
    if (fd < 0)
        return OfErrno(errno);
    const int rc = ::fsync(fd);
    const int err = errno;
    ::close(fd);
    return rc == 0 || err == EINVAL ? Ok : OfErrno(err);
}

} // namespace sqlite_connection
