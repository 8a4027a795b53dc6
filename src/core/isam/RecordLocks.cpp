#include "core/isam/RecordLocks.h"

#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RefusedWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace record_locks {

namespace {

struct LockFile {
    int fd = -1;
    int users = 0;
    bool readOnly = false;  // read-only data: no lock is ever taken there
    bool everyKey = false;  // every key's byte locked as one range (lockEveryKey)
    QSet<off_t> held;       // the keys this process holds, by their byte
    QSet<off_t> shared;     // those of them held shared
};

struct Registry {
    QHash<QString, int> idByPath;
    QHash<int, LockFile> files;
    int nextId = 1;
};

// Set once, when the registry is made. The fork handler reaches the registry through it rather
// than through registry(): a child forked while another thread was making the registry would wait
// for ever on the static's guard.
Registry* made = nullptr;

// A forked child must not share its parent's lock files: their locks would be the parent's.
// Closing the child's descriptors leaves the parent's locks in place (they belong to the open
// file descriptions, which the parent still holds).
void forgetParentsLockFiles()
{
    if (!made)
        return;
    for (const LockFile& f : made->files)
        ::close(f.fd);
    made->idByPath.clear();
    made->files.clear();
}

// Never destroyed: archives still open at exit give back their lock files through it whatever the
// order in which statics are destroyed, and the fork handler never finds it gone.
Registry& registry()
{
    static Registry* const r = [] {
        made = new Registry;
        pthread_atfork(nullptr, nullptr, forgetParentsLockFiles);
        return made;
    }();
    return *r;
}

// The commit byte: keys take odd bytes only, from the first on.
constexpr off_t CommitByte = 0;
constexpr off_t FirstKeyByte = 1;

// A key maps to one byte far beyond any real file size; 62 bits of FNV-1a make collisions negligible.
off_t offsetOf(const QString& key)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (QChar c : key) {
        h ^= c.unicode();
        h *= 1099511628211ULL;
    }
    return off_t((h >> 2) | 1);
}

// Bytes `at` to `at + length - 1`; a length of 0 reaches past any byte.
bool setRange(int fd, short type, off_t at, off_t length, bool& busy, bool wait = false)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = length;
    busy = false;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR)
            continue;
        busy = errno == EAGAIN || errno == EACCES;
        return false;
    }
    return true;
}

bool setLock(int fd, short type, off_t at, bool& busy, bool wait = false)
{
    return setRange(fd, type, at, 1, busy, wait);
}

} // namespace

int acquireFile(const QString& lockFilePath)
{
    Registry& r = registry();
    const QString path = QFileInfo(lockFilePath).absoluteFilePath();
    auto found = r.idByPath.constFind(path);
    if (found != r.idByPath.constEnd()) {
        ++r.files[*found].users;
        return *found;
    }
    bool readOnly = false;
    // A lock file is never reached through a link: one planted at its name is refused, as is a
    // pipe or a device, opened without waiting.
    int fd = own_files::openOwnFile(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        fd = own_files::openOwnFile(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        readOnly = true;
    }
    if (fd < 0)
        return -1;
    const int id = r.nextId++;
    r.files.insert(id, LockFile{fd, 1, readOnly, false, {}, {}});
    r.idByPath.insert(path, id);
    return id;
}

void retainFile(int id)
{
    Registry& r = registry();
    auto it = r.files.find(id);
    if (it != r.files.end())
        ++it->users;
}

void releaseFile(int id)
{
    Registry& r = registry();
    auto it = r.files.find(id);
    if (it == r.files.end())
        return;
    if (--it->users > 0)
        return;
    ::close(it->fd);  // drops every lock this process still holds on the archive
    r.files.erase(it);
    for (auto p = r.idByPath.begin(); p != r.idByPath.end(); ++p) {
        if (*p == id) {
            r.idByPath.erase(p);
            break;
        }
    }
}

namespace {

// The lock file `id` where locks may be taken, else nullptr with the status that says why.
LockFile* lockable(int id, std::int16_t& status)
{
    Registry& r = registry();
    auto it = r.files.find(id);
    // A lock file this account may not write: the writes the lock is taken for are refused.
    status = it == r.files.end() ? ArchiveStatus::IoError : it->readOnly ? refused_writes::note(ArchiveStatus::ReadOnly) : ArchiveStatus::Ok;
    return status == ArchiveStatus::Ok ? &*it : nullptr;
}

} // namespace

std::int16_t lock(int id, const QString& key)
{
    std::int16_t status;
    LockFile* it = lockable(id, status);
    if (!it)
        return status;
    const off_t at = offsetOf(key);
    // Under the range a key is locked already, unless it was made shared since.
    if (it->everyKey && !it->shared.contains(at)) {
        it->held.insert(at);
        return ArchiveStatus::Ok;
    }
    // A holder keeps a lock only around a short update: wait a little before telling the caller,
    // who retries, so that waiting does not spin the processor.
    long waitNs = 20000;
    for (int attempt = 0; attempt < 12; ++attempt) {
        bool busy = false;
        if (setLock(it->fd, F_WRLCK, at, busy)) {
            it->held.insert(at);
            it->shared.remove(at);
            return ArchiveStatus::Ok;
        }
        if (!busy)
            return ArchiveStatus::OfErrno(errno);
        struct timespec ts = {0, waitNs};
        nanosleep(&ts, nullptr);
        waitNs = std::min(waitNs * 2, 20000000L);
    }
    return ArchiveStatus::Locked;
}

std::int16_t lockShared(int id, const QString& key)
{
    // Taken on a file this process may only read as well: it keeps out whoever would hold the key
    // alone, who can write the file.
    Registry& r = registry();
    auto it = r.files.find(id);
    if (it == r.files.end())
        return ArchiveStatus::IoError;
    const off_t at = offsetOf(key);
    bool busy = false;
    if (setLock(it->fd, F_RDLCK, at, busy)) {
        it->held.insert(at);
        it->shared.insert(at);
        return ArchiveStatus::Ok;
    }
    return busy ? ArchiveStatus::Locked : ArchiveStatus::OfErrno(errno);
}

std::int16_t lockWaiting(int id, const QString& key)
{
    std::int16_t status;
    do
        status = lock(id, key);
    while (status == ArchiveStatus::Locked);
    return status;
}

std::int16_t unlock(int id, const QString& key)
{
    Registry& r = registry();
    auto it = r.files.find(id);
    if (it == r.files.end())
        return ArchiveStatus::IoError;
    const off_t at = offsetOf(key);
    if (it->readOnly && !it->shared.contains(at))
        return ArchiveStatus::ReadOnly;
    bool busy = false;
    if (!it->everyKey && !setLock(it->fd, F_UNLCK, at, busy))
        return ArchiveStatus::OfErrno(errno);
    it->held.remove(at);
    it->shared.remove(at);
    return ArchiveStatus::Ok;
}

bool holds(int id, const QString& key)
{
    Registry& r = registry();
    auto it = r.files.constFind(id);
    return it != r.files.constEnd() && it->held.contains(offsetOf(key));
}

std::int16_t heldElsewhere(int id, const QString& key)
{
    Registry& r = registry();
    auto it = r.files.constFind(id);
    if (it == r.files.constEnd())
        return ArchiveStatus::IoError;
    if (it->readOnly)
        return ArchiveStatus::Ok;
    // Asked as an exclusive lock would be: the kernel names a conflicting lock of another open file
    // description, never this process's own.
    struct flock fl = {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = offsetOf(key);
    fl.l_len = 1;
    while (::fcntl(it->fd, F_OFD_GETLK, &fl) != 0) {
        if (errno != EINTR)
            return ArchiveStatus::OfErrno(errno);
    }
    return fl.l_type == F_UNLCK ? ArchiveStatus::Ok : ArchiveStatus::Locked;
}

std::int16_t lockEveryKey(int id)
{
    std::int16_t status;
    LockFile* it = lockable(id, status);
    if (!it || it->everyKey)
        return status;
    // The range would make a shared key exclusive.
    if (!it->shared.isEmpty())
        return ArchiveStatus::Locked;
    bool busy = false;
    if (!setRange(it->fd, F_WRLCK, FirstKeyByte, 0, busy))
        return busy ? ArchiveStatus::Locked : ArchiveStatus::OfErrno(errno);
    it->everyKey = true;
    return ArchiveStatus::Ok;
}

std::int16_t unlockEveryKey(int id)
{
    std::int16_t status;
    LockFile* it = lockable(id, status);
    if (!it || !it->everyKey)
        return status;
    // Only the gaps between the keys still held are unlocked, so those keys are never free.
    std::vector<off_t> kept(it->held.cbegin(), it->held.cend());
    std::sort(kept.begin(), kept.end());
    off_t from = FirstKeyByte;
    status = ArchiveStatus::Ok;
    bool busy = false;
    for (const off_t at : kept) {
        if (at > from && !setRange(it->fd, F_UNLCK, from, at - from, busy) && status == ArchiveStatus::Ok)
            status = ArchiveStatus::OfErrno(errno);
        from = at + 1;
    }
    if (!setRange(it->fd, F_UNLCK, from, 0, busy) && status == ArchiveStatus::Ok)
        status = ArchiveStatus::OfErrno(errno);
    it->everyKey = false;
    return status;
}

std::int16_t lockCommitByte(int id, bool exclusive)
{
    Registry& r = registry();
    auto it = r.files.constFind(id);
    if (it == r.files.constEnd())
        return ArchiveStatus::IoError;
    if (it->readOnly)
        return ArchiveStatus::ReadOnly;
    bool busy = false;
    if (setLock(it->fd, exclusive ? F_WRLCK : F_RDLCK, CommitByte, busy))
        return ArchiveStatus::Ok;
    return busy ? ArchiveStatus::Locked : ArchiveStatus::OfErrno(errno);
}

std::int16_t unlockCommitByte(int id)
{
    Registry& r = registry();
    auto it = r.files.constFind(id);
    if (it == r.files.constEnd())
        return ArchiveStatus::IoError;
    bool busy = false;
    return it->readOnly || setLock(it->fd, F_UNLCK, CommitByte, busy) ? ArchiveStatus::Ok : ArchiveStatus::OfErrno(errno);
}

} // namespace record_locks
