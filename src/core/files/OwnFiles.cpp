#include "core/files/OwnFiles.h"

#include "core/RunValues.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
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

QString withoutTrailingSlashes(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    return trimmed;
}

QString folderOf(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    const qsizetype slash = trimmed.lastIndexOf(u'/');
    return slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : trimmed.left(slash);
}

QString lastNameOf(const QString& path)
{
    const QString trimmed = withoutTrailingSlashes(path);
    return trimmed.mid(trimmed.lastIndexOf(u'/') + 1);
}

// The permissions a new file gets from this process: made and looked at in a private folder.
mode_t newFilePermissions(int privateFolder)
{
    const char* probe = ".permessi";
    const int fd = ::openat(privateFolder, probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    struct stat st = {};
    const bool known = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0) {
        ::close(fd);
        ::unlinkat(privateFolder, probe, 0);
    }
    return known ? st.st_mode & 0777 : 0644;
}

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

// Opens the folder `relative` below the open folder `root` without following a link on the way,
// nor leaving the root. Where the system refuses openat2 (too old, or a filter forbids it), it
// walks the names one by one, none followed.
int openBelow(int root, const QStringList& relative)
{
    open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const QByteArray joined = QFile::encodeName(relative.join(u'/'));
    const int fd = int(::syscall(SYS_openat2, root, joined.constData(), &how, sizeof how));
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return fd;
    int at = ::dup(root);
    for (const QString& name : relative) {
        if (at < 0)
            break;
        const int next = name == u".." ? (errno = EXDEV, -1)
                                        : ::openat(at, QFile::encodeName(name).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int err = errno;
        ::close(at);
        errno = err;
        at = next;
    }
    return at;
}

Place::Place(const QString& path)
{
    // With a trailing "/" the last name would be taken as a folder and a link there followed.
    const QString full = withoutTrailingSlashes(path);
    m_name = QFile::encodeName(lastNameOf(full));
    const QString folder = folderOf(full);
    // The data directory is followed as the user named it; below it no link is. The data
    // directory itself is not one of the program's own files.
    if (!DataPath.isEmpty() && (full + u'/').startsWith(DataPath)) {
        const QStringList below = (folder + u'/').mid(DataPath.size()).split(u'/', Qt::SkipEmptyParts);
        if ((full + u'/') == DataPath || m_name.isEmpty() || m_name == "." || m_name == "..") {
            errno = EINVAL;
            return;
        }
        const int root = ::open(QFile::encodeName(DataPath).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (root < 0 || below.isEmpty()) {
            m_folder = root;
            return;
        }
        m_folder = openBelow(root, below);
        const int err = errno;
        ::close(root);
        errno = err;
        return;
    }
    m_folder = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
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
    // A descriptor shared with another (a dup) may have been read to its end already.
    ::rewinddir(dir);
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
    WrittenAside file(path);
    return file.write(bytes) && file.commit();
}

bool copyFile(const QString& from, const QString& to, qint64 bytes)
{
    const Place source(from);
    const int in = source.isOpen() ? ::openat(source.folder(), source.name(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
    if (in < 0)
        return false;
    struct stat st = {};
    bool copied = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) && removeFile(to);
    const int out = copied ? openForWriting(to, O_TRUNC) : -1;
    copied = out >= 0;
    std::vector<char> buffer(1 << 16);
    for (qint64 left = bytes < 0 ? st.st_size : bytes; copied && left > 0;) {
        const ssize_t got = ::read(in, buffer.data(), size_t(std::min<qint64>(left, qint64(buffer.size()))));
        if (got < 0 && errno == EINTR)
            continue;
        // A file shorter than asked for is copied as far as it goes.
        if (got <= 0)
            break;
        copied = writeAll(out, QByteArray::fromRawData(buffer.data(), qsizetype(got)));
        left -= got;
    }
    copied = copied && ::fsync(out) == 0;
    ::close(in);
    return out >= 0 && ::close(out) == 0 && copied;
}

bool moveFile(const QString& from, const QString& to)
{
    const Place source(from);
    const Place target(to);
    return source.isOpen() && target.isOpen()
        && ::renameat(source.folder(), source.name(), target.folder(), target.name()) == 0;
}

int openFolder(const QString& path)
{
    const QString folder = withoutTrailingSlashes(path);
    if (DataPath.isEmpty() || !(folder + u'/').startsWith(DataPath) || folder + u'/' == DataPath)
        return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Place place(folder);
    return place.isOpen() ? ::openat(place.folder(), place.name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
}

bool removeOpenFolder(int parent, const QString& name, int fd)
{
    const int listed = ::dup(fd);
    const bool emptied = listed >= 0 && emptyFolder(listed);
    struct stat opened = {}, named = {};
    const QByteArray entry = QFile::encodeName(name);
    if (::fstat(fd, &opened) != 0 || ::fstatat(parent, entry.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return false;
    return ::unlinkat(parent, entry.constData(), AT_REMOVEDIR) == 0 && emptied;
}

PrivateFolder::PrivateFolder(const QString& in, const QString& prefix, bool followed)
    : m_parentPath(in.endsWith(u'/') ? in : in + u'/')
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    m_parent = followed ? ::open(QFile::encodeName(in).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : openFolder(in);
    for (int attempt = 0; m_parent >= 0 && m_fd < 0 && attempt < 16; ++attempt) {
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        const QByteArray entry = QFile::encodeName(name);
        if (::mkdirat(m_parent, entry.constData(), 0700) != 0) {
            if (errno != EEXIST)
                break;
            continue;
        }
        const int fd = ::openat(m_parent, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Another user may have put a folder of theirs at the new name at once: only the one made
        // here, still empty and closed to others, will do.
        struct stat st = {};
        const bool ours = fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700;
        const int listed = ours ? ::dup(fd) : -1;
        DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (listed >= 0 && !dir)
            ::close(listed);
        int entries = 0;
        while (dir && ::readdir(dir))
            ++entries;
        if (dir)
            ::closedir(dir);
        if (entries == 2) {
            m_fd = fd;
            m_name = name;
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
}

PrivateFolder::~PrivateFolder()
{
    // The caller may still look at why its work failed.
    const int err = errno;
    if (!m_kept)
        remove();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_parent >= 0)
        ::close(m_parent);
    errno = err;
}

QString PrivateFolder::path() const
{
    const QString own = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    if (m_fd >= 0 && QFileInfo(own).isDir())
        return own;
    return m_parentPath + m_name;
}

bool PrivateFolder::remove()
{
    return m_fd >= 0 && removeOpenFolder(m_parent, m_name, m_fd);
}

WrittenAside::WrittenAside(const QString& target, Folder folder)
    : m_name(QFile::encodeName(lastNameOf(target)))
    , m_aside(folderOf(target), u'.' + lastNameOf(target) + u'-', folder == Folder::AsNamed)
{
}

QString WrittenAside::path() const
{
    return m_aside.path() + u'/' + QFile::decodeName(m_name);
}

bool WrittenAside::write(const QByteArray& bytes)
{
    if (!isValid())
        return false;
    const int fd = ::openat(m_aside.descriptor(), m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes);
    return ::close(fd) == 0 && written;
}

bool WrittenAside::commit(int permissions)
{
    if (!isValid() || m_name.isEmpty() || m_name == "." || m_name == "..") {
        errno = EINVAL;
        return false;
    }
    const int folder = m_aside.descriptor();
    const int target = m_aside.parentDescriptor();
    // Only a plain file the library made there will do, whatever stands at the final name.
    const int fd = ::openat(folder, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {}, old = {};
    bool sound = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (!sound)
        errno = ENXIO;
    if (sound && permissions < 0) {
        permissions = ::fstatat(target, m_name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)
            ? int(old.st_mode & 0777)
            : int(newFilePermissions(folder));
    }
    sound = sound && ::fchmod(fd, mode_t(permissions)) == 0 && ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    if (!sound || ::renameat(folder, m_name.constData(), target, m_name.constData()) != 0)
        return false;
    ::fsync(target);
    return true;
}

int openForReading(const QString& path)
{
    // Not kept waiting by a pipe with no writer, nor by a device.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = err;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool openForReading(QFile& file, const QString& path)
{
    const int fd = openForReading(path);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    errno = EIO;
    return false;
}

bool readWhole(const QString& path, QByteArray& bytes)
{
    bytes.clear();
    const int fd = openForReading(path);
    if (fd < 0)
        return false;
    std::vector<char> buffer(1 << 16);
    bool read = true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            read = got == 0;
            break;
        }
        bytes.append(buffer.data(), qsizetype(got));
    }
    const int err = errno;
    ::close(fd);
    errno = err;
    return read;
}

bool isPlainFile(const QString& path)
{
    struct stat st = {};
    return statAt(Place(path), st) && S_ISREG(st.st_mode);
}

} // namespace own_files
