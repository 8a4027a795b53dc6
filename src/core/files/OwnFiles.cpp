#include "core/files/OwnFiles.h"

#include "core/RunValues.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace own_files {

namespace {

// Each call tries again this many times when the name changes under it (another copy planting or
// removing a link at the same moment), then gives up.
constexpr int Attempts = 4;

// The folder that holds a path's last name, open, and that name: every call below works on the
// name from the folder's descriptor, so that what the folder's path leads to cannot change under
// the call.
class Place {
public:
    explicit Place(const QString& path);
    ~Place()
    {
        if (m_folder >= 0)
            ::close(m_folder);
    }
    Place(const Place&) = delete;
    Place& operator=(const Place&) = delete;

    bool isOpen() const { return m_folder >= 0; }
    int folder() const { return m_folder; }
    const char* name() const { return m_name.constData(); }

private:
    int m_folder = -1;
    QByteArray m_name;
};

// Opens `relative` below the open folder `root` without following a link on the way, nor leaving
// the root; on a system without that call, without following a link at its last name.
int openBelow(int root, const QByteArray& relative)
{
    open_how how = {};
    how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const int fd = int(::syscall(SYS_openat2, root, relative.constData(), &how, sizeof how));
    if (fd >= 0 || errno != ENOSYS)
        return fd;
    return ::openat(root, relative.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

Place::Place(const QString& path)
{
    QString full = path;
    // With a trailing "/" the last name would be taken as a folder and a link there followed.
    while (full.size() > 1 && full.endsWith(u'/'))
        full.chop(1);
    const qsizetype slash = full.lastIndexOf(u'/');
    m_name = QFile::encodeName(full.mid(slash + 1));
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : full.left(slash);
    // The data directory is followed as the user named it; below it no link is.
    if (!DataPath.isEmpty() && (folder + u'/').startsWith(DataPath)) {
        const int root = ::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const QString below = (folder + u'/').mid(DataPath.size());
        if (root < 0 || below.isEmpty()) {
            m_folder = root;
            return;
        }
        m_folder = openBelow(root, QFile::encodeName(below.chopped(1)));
        ::close(root);
        return;
    }
    m_folder = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

bool statAt(const Place& place, struct stat& st)
{
    return place.isOpen() && ::fstatat(place.folder(), place.name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool removeEntry(int folder, const char* name);

// Removes everything in the open folder `fd`, which it closes.
bool emptyFolder(int fd)
{
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    bool removed = true;
    for (const std::string& name : names)
        removed = removeEntry(::dirfd(dir), name.c_str()) && removed;
    ::closedir(dir);
    return removed;
}

// Removes the entry `name` of the open folder `folder`: a file or link by itself, a folder after
// what it holds, each opened without following a link.
bool removeEntry(int folder, const char* name)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (::unlinkat(folder, name, 0) == 0 || errno == ENOENT)
            return true;
        if (errno != EISDIR && errno != EPERM)
            return false;
        const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                return true;
            if (errno == ELOOP || errno == ENOTDIR)
                continue;  // no longer a folder: removed as what it now is
            return false;
        }
        const bool emptied = emptyFolder(fd);
        if (::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT)
            return emptied;
        if (errno != ENOTDIR && errno != ENOTEMPTY && errno != EEXIST)
            return false;
    }
    return false;
}

// Makes a folder at `path`, a link there replaced; a folder already there will do when
// `existingWillDo`, any other thing there fails the call with EEXIST.
bool makeFolderAt(const QString& path, bool existingWillDo)
{
    const Place place(path);
    if (!place.isOpen())
        return false;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (::mkdirat(place.folder(), place.name(), 0777) == 0)
            return true;
        if (errno != EEXIST)
            return false;
        struct stat st = {};
        if (!statAt(place, st))
            continue;
        if (S_ISDIR(st.st_mode) && existingWillDo)
            return true;
        if (!S_ISLNK(st.st_mode)) {
            errno = EEXIST;
            return false;
        }
        if (::unlinkat(place.folder(), place.name(), 0) != 0 && errno != ENOENT)
            return false;
    }
    errno = EEXIST;
    return false;
}

// A plain file with no other name: the only kind of file the program writes as its own.
bool ownPlainFile(int fd)
{
    struct stat st = {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink <= 1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

bool present(const QString& path)
{
    struct stat st = {};
    return statAt(Place(path), st);
}

bool isFolder(const QString& path)
{
    struct stat st = {};
    return statAt(Place(path), st) && S_ISDIR(st.st_mode);
}

bool isLink(const QString& path)
{
    struct stat st = {};
    return statAt(Place(path), st) && S_ISLNK(st.st_mode);
}

bool removeFile(const QString& path)
{
    const Place place(path);
    if (!place.isOpen())
        return errno == ENOENT;
    return ::unlinkat(place.folder(), place.name(), 0) == 0 || errno == ENOENT;
}

bool removeAll(const QString& path)
{
    const Place place(path);
    if (!place.isOpen())
        return errno == ENOENT;
    return removeEntry(place.folder(), place.name());
}

bool makeFolder(const QString& path)
{
    return makeFolderAt(path, true);
}

bool makeNewFolder(const QString& path)
{
    return makeFolderAt(path, false);
}

int openForWriting(const QString& path, int flags)
{
    const Place place(path);
    if (!place.isOpen())
        return -1;
    // Emptied only once known to be the program's own: a truncating open would empty a file
    // another name shares before it could be looked at.
    const bool truncate = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // Not kept waiting by a pipe planted at the name.
        const int fd = ::openat(place.folder(), place.name(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | flags, 0666);
        if (fd >= 0) {
            if (ownPlainFile(fd)) {
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
                if (!truncate || ::ftruncate(fd, 0) == 0)
                    return fd;
                const int err = errno;
                ::close(fd);
                errno = err;
                return -1;
            }
            ::close(fd);
        } else if (errno != ELOOP && errno != ENXIO) {
            return -1;
        }
        if (::unlinkat(place.folder(), place.name(), 0) != 0 && errno != ENOENT)
            return -1;
    }
    errno = ELOOP;
    return -1;
}

bool append(const QString& path, const QByteArray& bytes)
{
    const int fd = openForWriting(path, O_APPEND);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

bool replaceWhole(const QString& path, const QByteArray& bytes)
{
    const Place place(path);
    if (!place.isOpen())
        return false;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const QByteArray aside = QByteArray(place.name()) + '.'
            + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
        // A new name of its own: O_EXCL neither follows nor reuses what stands there.
        const int fd = ::openat(place.folder(), aside.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        if (written && closed && ::renameat(place.folder(), aside.constData(), place.folder(), place.name()) == 0)
            return true;
        const int err = errno;
        ::unlinkat(place.folder(), aside.constData(), 0);
        errno = err;
        return false;
    }
    return false;
}

bool copyFile(const QString& from, const QString& to)
{
    const Place source(from);
    const int in = source.isOpen() ? ::openat(source.folder(), source.name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (in < 0)
        return false;
    QFile file;
    struct stat st = {};
    const bool plain = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    if (!plain || !file.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(in);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const bool read = file.error() == QFileDevice::NoError;
    file.close();
    if (!read || !removeFile(to))
        return false;
    const int out = openForWriting(to, O_TRUNC);
    if (out < 0)
        return false;
    const bool written = writeAll(out, bytes) && ::fsync(out) == 0;
    return ::close(out) == 0 && written;
}

} // namespace own_files
