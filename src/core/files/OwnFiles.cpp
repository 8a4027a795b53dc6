#include "core/files/OwnFiles.h"

#include "core/RunValues.h"
#include "core/files/ScratchFolders.h"
#include "core/files/UsersAlone.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <mutex>
#include <optional>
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

// The data directory the start checked and holds, and the paths it was held for: as DataPath
// named it, and its real path then.
struct HeldFolder {
    int fd = -1;
    QString named;
    QString real;
};

// What a look at a path uses is never destroyed: archives whose connections close while the
// program's statics are destroyed at exit look at their files through it.
std::mutex& heldGuard()
{
    static std::mutex* const guard = new std::mutex;
    return *guard;
}

HeldFolder& held()
{
    static HeldFolder* const folder = new HeldFolder;
    return *folder;
}

// The held folder, when it is held for the data directory DataPath names now.
std::optional<HeldFolder> heldForDataPath()
{
    const std::lock_guard<std::mutex> lock(heldGuard());
    const HeldFolder& folder = held();
    if (folder.fd < 0 || DataPath.isEmpty() || folder.named != DataPath)
        return std::nullopt;
    return folder;
}

// The data directory by its real path, ending in "/" (empty when it cannot be told): a library
// such as SQLite names the files by it.
QString realDataPath()
{
    if (const std::optional<HeldFolder> folder = heldForDataPath())
        return folder->real;
    struct LookedUp {
        std::mutex guard;
        QString namedAs;
        QString real;
    };
    static LookedUp* const last = new LookedUp;  // never destroyed, as held()
    const std::lock_guard<std::mutex> lock(last->guard);
    // Looked up again until the data directory is there.
    if (last->namedAs != DataPath || last->real.isEmpty()) {
        last->namedAs = DataPath;
        const QString canonical = QFileInfo(DataPath).canonicalFilePath();
        last->real = canonical.isEmpty() ? QString() : withoutTrailingSlashes(canonical) + u'/';
    }
    return last->real;
}

// Where a path without trailing "/" lies below the data directory: the data directory as the path
// names it (as the user named it, or by its real path) and the names below it, none for the data
// directory itself.
struct BelowData {
    QString root;
    QStringList names;
};

std::optional<BelowData> belowDataDirectory(const QString& full)
{
    if (DataPath.isEmpty())
        return std::nullopt;
    const QString within = full + u'/';
    QString root = DataPath;
    if (!within.startsWith(root))
        root = realDataPath();
    if (root.isEmpty() || !within.startsWith(root))
        return std::nullopt;
    return BelowData{root, full.mid(root.size()).split(u'/', Qt::SkipEmptyParts)};
}

// Opens the folder `root` a walk begins from (O_PATH): the data directory held, when `root` names
// it, never by its path again; any other folder by its path.
int openRoot(const QString& root)
{
    if (const std::optional<HeldFolder> folder = heldForDataPath()) {
        if (root == folder->named || root == folder->real || withoutTrailingSlashes(root) + u'/' == folder->named)
            return ::fcntl(folder->fd, F_DUPFD_CLOEXEC, 0);
    }
    return ::open(QFile::encodeName(root).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// What `call` does on the folder `root` a walk begins from (see openRoot), opened for it alone;
// -1 (errno set) when it cannot be opened.
template <class Call> int atRoot(const QString& root, Call call)
{
    const int fd = openRoot(root);
    if (fd < 0)
        return -1;
    const int result = call(fd);
    const int err = errno;
    ::close(fd);
    errno = err;
    return result;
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
int openBelow(int root, const QByteArray& relative)
{
    open_how how = {};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH;
    const int fd = int(::syscall(SYS_openat2, root, relative.constData(), &how, sizeof how));
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return fd;
    int at = ::dup(root);
    for (const QByteArray& name : relative.split('/')) {
        if (at < 0)
            break;
        if (name.isEmpty() || name == ".")
            continue;
        const int next = name == ".." ? (errno = EXDEV, -1) : ::openat(at, name.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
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
    // The data directory is followed as the user named it; below it no link is. The data
    // directory itself is not one of the program's own files.
    if (const std::optional<BelowData> below = belowDataDirectory(full)) {
        if (below->names.isEmpty() || m_name.isEmpty() || m_name == "." || m_name == "..") {
            errno = EINVAL;
            return;
        }
        const int root = openRoot(below->root);
        const QStringList folder = below->names.mid(0, below->names.size() - 1);
        if (root < 0 || folder.isEmpty()) {
            m_folder = root;
            return;
        }
        m_folder = openBelow(root, QFile::encodeName(folder.join(u'/')));
        const int err = errno;
        ::close(root);
        errno = err;
        return;
    }
    m_folder = ::open(QFile::encodeName(folderOf(full)).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

bool statAt(const Place& place, struct stat& st)
{
    return place.isOpen() && ::fstatat(place.folder(), place.name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}


// True when the name `name` of the open folder `folder` still names what `held` is open on: not
// a file or folder another put there since, nor one that took its inode number once it went.
bool stillNamed(int folder, const char* name, int held)
{
    struct stat opened = {}, named = {};
    return ::fstat(held, &opened) == 0 && ::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0
        && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool removeEntry(int folder, const char* name);

// Removes everything in the open folder `fd`.
bool emptyFolder(int fd)
{
    std::vector<std::string> names;
    if (!namesIn(fd, names))
        return false;
    bool removed = true;
    for (const std::string& name : names)
        removed = removeEntry(fd, name.c_str()) && removed;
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
        ::close(fd);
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
        if (::mkdirat(place.folder(), place.name(), modeMadeIn(place.folder(), 0777)) == 0)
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

// Removes the entry `name` of the open folder `folder` when it is neither a folder nor a plain file
// of one name (a second name of a file is another's, and the program's own files have one). What
// is looked at is held open while it is removed, and the name is removed only while it still
// names it: never a file another copy made there a moment before (a journal in place of a pipe).
// True when no such thing stands there now; false (errno set) when it cannot be removed, or a
// folder is there.
bool removeIfNotPlain(int folder, const char* name)
{
    const int held = ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (held < 0)
        return errno == ENOENT;
    struct stat seen = {};
    bool removed = ::fstat(held, &seen) == 0;
    const bool own = S_ISREG(seen.st_mode) && seen.st_nlink <= 1;
    if (removed && S_ISDIR(seen.st_mode)) {
        removed = false;
        errno = EISDIR;
    } else if (removed && !own && stillNamed(folder, name, held)) {
        removed = ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
    }
    const int err = errno;
    ::close(held);
    errno = err;
    return removed;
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

bool namesIn(int fd, std::vector<std::string>& names)
{
    names.clear();
    const int listed = ::dup(fd);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return false;
    }
    // The copy shares its place with `fd`, which may have been read to its end already.
    ::rewinddir(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    return true;
}

bool present(const QString& path)
{
    struct stat st = {};
    return statAt(Place(path), st);
}

namespace {

// The names in the folder `folder`, opened as openFolder does, that `kept` takes (given the open
// folder and the name).
QStringList namesKept(const QString& folder, const std::function<bool(int fd, const std::string& name)>& kept)
{
    QStringList found;
    const int fd = openFolder(folder);
    std::vector<std::string> names;
    if (fd >= 0 && namesIn(fd, names)) {
        for (const std::string& name : names) {
            if (kept(fd, name))
                found << QFile::decodeName(QByteArray::fromStdString(name));
        }
    }
    if (fd >= 0)
        ::close(fd);
    return found;
}

} // namespace

QStringList plainFilesIn(const QString& folder)
{
    return namesKept(folder, [](int fd, const std::string& name) {
        struct stat st = {};
        return ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    });
}

QStringList namesIn(const QString& folder)
{
    return namesKept(folder, [](int, const std::string&) { return true; });
}

bool leadsSomewhere(const QString& path)
{
    const Place place(path);
    struct stat st = {};
    return place.isOpen() && ::fstatat(place.folder(), place.name(), &st, 0) == 0;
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

bool keepsMadeClosed(int folder)
{
    struct stat st = {};
    return ::fstat(folder, &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & 077) == 0;
}

mode_t modeMadeIn(int folder, mode_t asked)
{
    return keepsMadeClosed(folder) ? asked & 0700 : asked;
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
        const int fd = openWithoutWaiting(place.folder(), place.name(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags,
                                          modeMadeIn(place.folder(), 0666));
        struct stat st = {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_nlink <= 1) {
            if (!truncate || ::ftruncate(fd, 0) == 0)
                return fd;
            const int err = errno;
            ::close(fd);
            errno = err;
            return -1;
        }
        if (fd >= 0)
            ::close(fd);
        else if (errno != ELOOP && errno != ENXIO)
            return -1;
        // A link, a pipe or a second name of another file: not the program's own, removed.
        if (!removeIfNotPlain(place.folder(), place.name()))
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

namespace {

// True when the open folder `fd` lies in the data directory, told by its real path: neither a
// link of the user's to the data directory nor one planted in it hides that.
bool inDataDirectory(int fd, const QString& named)
{
    const QString data = realDataPath();
    const QString real = QFileInfo(descriptorPath(fd, named)).canonicalFilePath();
    return !data.isEmpty() && !real.isEmpty() && (withoutTrailingSlashes(real) + u'/').startsWith(data);
}

// What the link held open as `link` names, when this user or the system owns it: a link another
// user made may lead where that user chose, and is never followed on a path this user chose.
// Read from the link held, so that one swapped in meanwhile is never read in its place. 0, or
// the reason: EACCES for another user's link, EINVAL for anything but a link.
int trustedLinkTarget(int link, const struct stat& st, QString& target)
{
    if (!S_ISLNK(st.st_mode))
        return EINVAL;
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return EACCES;
    char named[PATH_MAX];
    const ssize_t size = ::readlinkat(link, "", named, sizeof named);
    if (size <= 0 || size == ssize_t(sizeof named))
        return size < 0 ? errno : ENAMETOOLONG;
    target = QFile::decodeName(QByteArray(named, qsizetype(size)));
    return 0;
}

// The folder's real path, for what is written there and for a link's target read there.
QString realPathOf(int fd, const QString& named)
{
    const QString real = QFileInfo(descriptorPath(fd, named)).canonicalFilePath();
    return real.isEmpty() ? named : real;
}

// Walks the folders `names` from the open folder `at` (an O_PATH descriptor, taken over), whose
// path is `atPath`, following only links this user or the system owns, up to 40 of them in all
// (`links` counts them); with `makeMissing`, a name where nothing stands is made a folder open to
// the user alone, in the folder reached so far. The folder reached, open for reading, its path in
// `atPath`, or -1 with errno set.
// True when no other user can change the open folder `fd`, whose path is `path`, so that what
// stands in it stays as the user left it: it is the user's or the system's, and no other user may
// write it, or only as a sticky folder, where each renames and removes only what is theirs.
// Otherwise `fault` tells what it is.
// The folders above the home are the system's, left to its administrator: the home is the user's
// home folder ($HOME) on a path below it, otherwise the first folder on the path that is not the
// system's. `checking` is set once the walk reached it.
bool closedOnTheWay(int fd, const QString& path, FaultOnTheWay& fault, bool& checking)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return false;
    const QString home = withoutTrailingSlashes(QDir::homePath());
    const QString within = withoutTrailingSlashes(path) + u'/';
    checking = checking || st.st_uid != 0 || (home.size() > 1 && within.startsWith(home + u'/'));
    if (!checking)
        return true;
    const bool usersOrSystems = st.st_uid == ::geteuid() || st.st_uid == 0;
    const bool open = users_alone::othersMayWrite(st) && (st.st_mode & S_ISVTX) == 0;
    if (usersOrSystems && !open)
        return true;
    fault.kind = usersOrSystems ? FaultOnTheWay::Kind::OpenToOthers : FaultOnTheWay::Kind::AnotherUsers;
    fault.folder = path;
    fault.usersOwn = st.st_uid == ::geteuid();
    errno = EACCES;
    return false;
}

int walkChosenFolders(int at, QString& atPath, QStringList names, int& links, bool makeMissing = false, FaultOnTheWay* fault = nullptr)
{
    bool checking = false;
    while (at >= 0 && !names.isEmpty()) {
        const QString name = names.takeFirst();
        if (name == u'.')
            continue;
        if (fault && !closedOnTheWay(at, atPath, *fault, checking)) {
            const int err = errno;
            ::close(at);
            errno = err;
            return -1;
        }
        const QByteArray entry = QFile::encodeName(name);
        int next = ::openat(at, entry.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && makeMissing && name != QLatin1String("..")
            && (::mkdirat(at, entry.constData(), 0700) == 0 || errno == EEXIST))
            next = ::openat(at, entry.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st = {};
        int refused = next < 0 || ::fstat(next, &st) != 0 ? errno : 0;
        if (refused == 0 && S_ISDIR(st.st_mode)) {
            ::close(at);
            at = next;
            atPath = withoutTrailingSlashes(atPath) + u'/' + name;
            continue;
        }
        QString target;
        if (refused == 0)
            refused = S_ISLNK(st.st_mode) ? trustedLinkTarget(next, st, target) : ENOTDIR;
        if (fault && (refused == ENOTDIR || (refused == EACCES && S_ISLNK(st.st_mode)))) {
            fault->kind = refused == ENOTDIR ? FaultOnTheWay::Kind::NotAFolder : FaultOnTheWay::Kind::AnotherUsersLink;
            fault->folder = withoutTrailingSlashes(atPath) + u'/' + name;
            fault->usersOwn = st.st_uid == ::geteuid();
        }
        if (refused == 0 && ++links > 40)
            refused = ELOOP;
        if (next >= 0)
            ::close(next);
        if (refused == 0 && target.startsWith(u'/')) {
            ::close(at);
            at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            atPath = QStringLiteral("/");
            checking = false;
        }
        if (refused != 0) {
            ::close(at);
            errno = refused;
            return -1;
        }
        names = target.split(u'/', Qt::SkipEmptyParts) + names;
    }
    if (at < 0)
        return -1;
    const int folder = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int err = errno;
    ::close(at);
    errno = err;
    return folder;
}

// The path the user chose, `full`, from the root it is walked from (the data directory as the user
// named it for the program, or "/") and the names below it.
QString chosenRoot(const QString& full, QStringList& names)
{
    if (const std::optional<BelowData> below = belowDataDirectory(full)) {
        names = below->names;
        return below->root;
    }
    names = full.split(u'/', Qt::SkipEmptyParts);
    return QStringLiteral("/");
}

QString absolute(const QString& path)
{
    const QString full = withoutTrailingSlashes(path);
    return full.startsWith(u'/') ? full : QDir::currentPath() + u'/' + full;
}

// Opens for reading the folder of the path the user chose, `full`, which it turns into the final
// name by its folder's real path. The path is followed as named, links and all, as far as this
// user or the system owns them: a link another user made, on the way or at the last name, leads
// nowhere and refuses the path (EACCES), wherever it stands. The data directory is reached as the
// user named it for the program. At the last name, a link this user or the system owns is
// followed outside the data directory, as a save helper goes; at a name in the data directory,
// where other users put names (named below it, or lying in it by its folder's real path), the
// name is the final one and such a link there is replaced, never followed. A chain of more than
// 40 links fails as a loop. -1 (errno set) when it cannot be opened.
int openFolderOfChosen(QString& full)
{
    int links = 0;
    for (;;) {
        QStringList names;
        const QString root = chosenRoot(full, names);
        const bool below = belowDataDirectory(full).has_value();
        if (names.isEmpty()) {
            errno = EINVAL;
            return -1;
        }
        const QString last = names.takeLast();
        QString walked = root;
        const int folder = walkChosenFolders(openRoot(root), walked, names, links);
        if (folder < 0)
            return -1;
        const QString folderPath = realPathOf(folder, walked);
        full = withoutTrailingSlashes(folderPath) + u'/' + last;
        const int held = ::openat(folder, QFile::encodeName(last).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat st = {};
        if (held < 0 || ::fstat(held, &st) != 0 || !S_ISLNK(st.st_mode)) {
            if (held >= 0)
                ::close(held);
            return folder;
        }
        QString target;
        int refused = trustedLinkTarget(held, st, target);
        if (refused == 0 && (below || inDataDirectory(folder, folderPath))) {
            ::close(held);
            return folder;
        }
        if (refused == 0 && ++links > 40)
            refused = ELOOP;
        ::close(held);
        ::close(folder);
        if (refused != 0) {
            errno = refused;
            return -1;
        }
        full = target.startsWith(u'/') ? target : withoutTrailingSlashes(folderPath) + u'/' + target;
    }
}

} // namespace

// The final name of a whole file and its folder, open for reading: -1 (errno set) when it cannot
// be opened or the file may not be written there: a name that is no file's, the data directory
// itself, or, for a path the user chose, a folder or a file the user may not write (as a save
// helper refuses them).
struct Destination {
    int folder = -1;
    QString folderPath;
    QByteArray name;
    bool usersAlone = false;  // the file is made open to the user alone
};

namespace {

// `destination` as a write reached as `reached` may use it: its folder closed (-1, errno set) when
// the name is no file's, or names the data directory itself (`dataDirectory`), or, for a path the
// user chose, a folder or a file the user may not write (as a save helper refuses them).
Destination checked(Destination destination, Reached reached, bool dataDirectory)
{
    const QByteArray& name = destination.name;
    const int folder = destination.folder;
    struct stat st = {};
    int refused = 0;
    if (name.isEmpty() || name == "." || name == ".." || name.contains('/') || dataDirectory)
        refused = EINVAL;
    else if (folder < 0 || reached == Reached::Own || ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return destination;
    else if (S_ISDIR(st.st_mode))
        refused = EISDIR;
    else if (S_ISREG(st.st_mode) && reached == Reached::AsNamed && ::faccessat(folder, name.constData(), W_OK, AT_EACCESS) != 0)
        refused = EACCES;
    if (refused == 0)
        return destination;
    if (folder >= 0)
        ::close(folder);
    destination.folder = -1;
    errno = refused;
    return destination;
}

Destination destinationOf(const QString& path, Reached reached)
{
    QString full = reached == Reached::Own ? withoutTrailingSlashes(path) : absolute(path);
    const int folder = reached == Reached::Own ? openFolder(folderOf(full)) : openFolderOfChosen(full);
    const std::optional<BelowData> below = belowDataDirectory(full);
    return checked({folder, folderOf(full), QFile::encodeName(lastNameOf(full)), reached == Reached::UsersAlone}, reached,
                   below && below->names.isEmpty());
}

Destination destinationIn(int folder, const QString& folderPath, const QString& name, Reached reached)
{
    return checked({::fcntl(folder, F_DUPFD_CLOEXEC, 0), withoutTrailingSlashes(folderPath), QFile::encodeName(name),
                    reached == Reached::UsersAlone},
                   reached, false);
}

// What a new file made in the open folder `folder` is, as the system makes it there: its owner,
// and its modes, the user's umask or the folder's default access list applied. False when no
// file can be made there.
bool statNewFile(int folder, struct stat& st)
{
    const char* probe = ".proprietario";
    const int fd = ::openat(folder, probe, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool known = ::fstat(fd, &st) == 0;
    ::close(fd);
    ::unlinkat(folder, probe, 0);
    return known;
}

// The new file `fd`, made in the private folder `aside` beside the name `name` of the open folder
// `folder`, takes the permissions of the user's own plain file it replaces, as the folder's users
// share it; in place of another user's file, or new there, those of any file the user makes (0666
// less the umask, or as the folder's default access list says), whatever modes the library that
// wrote it gave it, or another user gave the file replaced; in a folder that keeps what is made
// closed (see keepsMadeClosed), open to the user alone. Never set-user, set-group or sticky.
// A file system that keeps no Unix modes refuses or ignores that, which does not keep the file
// from being written.
void givePermissions(int fd, int folder, const char* name, int aside)
{
    struct stat st = {};
    const bool own = ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (own || statNewFile(aside, st))
        ::fchmod(fd, st.st_mode & (keepsMadeClosed(folder) ? 0700 : 0777));
}

} // namespace

bool copyFile(const QString& from, const QString& to, qint64 bytes)
{
    const Place source(from);
    const int in = source.isOpen() ? openWithoutWaiting(source.folder(), source.name(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (in < 0)
        return false;
    struct stat st = {};
    bool copied = ::fstat(in, &st) == 0 && removeFile(to);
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
    const std::optional<BelowData> below = belowDataDirectory(folder);
    if (below && below->names.isEmpty())
        return atRoot(below->root, [&](int fd) { return ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (!below)
        return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const Place place(folder);
    return place.isOpen() ? ::openat(place.folder(), place.name(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
}

int openChosenFolder(const QString& path, MissingFolders missing)
{
    QStringList names;
    QString walked = chosenRoot(absolute(path), names);
    int links = 0;
    return walkChosenFolders(openRoot(walked), walked, names, links, missing == MissingFolders::Made);
}

int openUsersFolder(const QString& path, FaultOnTheWay& fault)
{
    fault = {};
    const QString full = absolute(path);
    QStringList names = full.split(u'/', Qt::SkipEmptyParts);
    QString walked = QStringLiteral("/");
    int links = 0;
    return walkChosenFolders(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC), walked, names, links, true, &fault);
}

int openUsersLink(int folder, const QString& folderPath, const QString& name, FaultOnTheWay& fault)
{
    fault = {};
    const int link = ::openat(folder, QFile::encodeName(name).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st = {};
    QString target;
    int refused = link < 0 || ::fstat(link, &st) != 0 ? errno : 0;
    if (refused == 0)
        refused = S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() ? EACCES : trustedLinkTarget(link, st, target);
    if (link >= 0)
        ::close(link);
    if (refused != 0) {
        errno = refused;
        return -1;
    }
    const bool full = target.startsWith(u'/');
    QString walked = full ? QStringLiteral("/") : withoutTrailingSlashes(folderPath);
    int links = 1;
    return walkChosenFolders(full ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : ::fcntl(folder, F_DUPFD_CLOEXEC, 0), walked,
                             target.split(u'/', Qt::SkipEmptyParts), links, false, &fault);
}

int openRealFolder(const QByteArray& path)
{
    const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int at = root < 0 || !path.startsWith('/') ? (errno = EINVAL, -1) : openBelow(root, path.mid(1));
    const int folder = at < 0 ? -1 : ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int err = errno;
    if (at >= 0)
        ::close(at);
    if (root >= 0)
        ::close(root);
    errno = err;
    return folder;
}

bool removeOpenFolder(int parent, const QString& name, int fd)
{
    const bool emptied = emptyFolder(fd);
    const QByteArray entry = QFile::encodeName(name);
    return stillNamed(parent, entry.constData(), fd) && ::unlinkat(parent, entry.constData(), AT_REMOVEDIR) == 0 && emptied;
}

namespace {

// The owner the file system gives a file this process makes in the open folder `folder`: this
// process's user, unless the file system shows every file with an owner of its own (a share
// mounted for one user, NFS that squashes owners); -1 when no file can be made there.
uid_t ownerOfNewFiles(int folder)
{
    struct stat st = {};
    return statNewFile(folder, st) ? st.st_uid : uid_t(-1);
}

// True when the open folder `fd`, just made by this process, is one it can keep to itself: empty,
// its own and closed to others. A file system that cannot hold Unix modes (the mode stays wider
// when set again), or shows this process's files with an owner of its own, makes no folder more
// private than that: such a folder will do when it is empty and owned as this process's new files
// are, not by another user.
bool newFolderWillDo(int fd)
{
    struct stat st = {};
    std::vector<std::string> names;
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !namesIn(fd, names) || !names.empty())
        return false;
    if ((st.st_mode & 0777) != 0700) {
        // Widened by a default access list, or a file system that keeps no modes: set again.
        ::fchmod(fd, 0700);
        if (::fstat(fd, &st) != 0)
            return false;
    }
    return st.st_uid == ::geteuid() || ownerOfNewFiles(fd) == st.st_uid;
}

} // namespace

PrivateFolder::PrivateFolder(const QString& in, const QString& prefix)
    : PrivateFolder(openFolder(in), in, prefix)
{
}

PrivateFolder::PrivateFolder(int parent, const QString& parentPath, const QString& prefix)
    : m_parentPath(parentPath.endsWith(u'/') ? parentPath : parentPath + u'/'), m_parent(parent)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int reason = errno;
    for (int attempt = 0; m_parent >= 0 && attempt < 16; ++attempt) {
        // Drawn from the system each time: copies forked from one process draw different names.
        QString name = prefix;
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::system()->bounded(int(sizeof letters) - 1)]);
        const QByteArray entry = QFile::encodeName(name);
        // Noted, and the note locked, before it is made: no moment leaves it behind unnoted, nor
        // lets a start of another copy take it for a dead one's.
        scratch_folders::Note note = scratch_folders::Note::take();
        note.plan(m_parent, m_parentPath, entry);
        if (::mkdirat(m_parent, entry.constData(), 0700) != 0) {
            reason = errno;
            note.forget();
            if (reason == EEXIST)
                continue;
            break;
        }
        // Another user may have put a link or a folder of theirs at the new name at once: only the
        // one made here will do. A link is left to whoever put it there.
        const int fd = ::openat(m_parent, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            reason = errno;
            note.forget();
            continue;
        }
        if (stillNamed(m_parent, entry.constData(), fd) && newFolderWillDo(fd)) {
            note.record(fd);
            m_fd = fd;
            m_name = name;
            m_note = std::move(note);
            return;
        }
        // Not one this process can keep to itself: it goes again, while the name still names it
        // and nothing is in it.
        if (stillNamed(m_parent, entry.constData(), fd))
            ::unlinkat(m_parent, entry.constData(), AT_REMOVEDIR);
        ::close(fd);
        note.forget();
        reason = EACCES;
    }
    errno = reason;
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
    return descriptorPath(m_fd, m_parentPath + m_name);
}

void PrivateFolder::keep()
{
    m_kept = true;
    m_note.forget();
}

bool PrivateFolder::remove()
{
    if (m_fd < 0 || !removeOpenFolder(m_parent, m_name, m_fd))
        return false;
    m_note.forget();
    return true;
}

WrittenAside::WrittenAside(const QString& target, Reached reached, bool usersAlone)
    : WrittenAside(destinationOf(target, reached))
{
    m_usersAlone = m_usersAlone || usersAlone;
}

WrittenAside::WrittenAside(int folder, const QString& folderPath, const QString& name, Reached reached)
    : WrittenAside(destinationIn(folder, folderPath, name, reached))
{
}

WrittenAside::WrittenAside(const Destination& destination)
    : m_name(destination.name),
      m_aside(destination.folder, destination.folderPath, u'.' + QFile::decodeName(destination.name) + u'-'),
      m_usersAlone(destination.usersAlone)
{
}

QString WrittenAside::path() const
{
    return m_aside.path() + u'/' + QFile::decodeName(m_name);
}

int WrittenAside::newFile()
{
    // Not made: errno still says why.
    if (!isValid())
        return -1;
    return ::openat(m_aside.descriptor(), m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool WrittenAside::commit()
{
    if (!isValid()) {
        errno = EINVAL;
        return false;
    }
    const int folder = m_aside.descriptor();
    const int target = m_aside.parentDescriptor();
    // Only a plain file of one name, as the library made it there, will do.
    const int fd = openWithoutWaiting(folder, m_name.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    bool sound = ::fstat(fd, &st) == 0;
    if (sound && st.st_nlink != 1) {
        sound = false;
        errno = ENXIO;
    }
    if (sound) {
        if (m_usersAlone)
            ::fchmod(fd, 0600);
        else
            givePermissions(fd, target, m_name.constData(), folder);
        sound = ::fsync(fd) == 0;
    }
    // Moved from the folder nobody else can reach: what the name then names is this file, until
    // another save replaces it in turn.
    sound = sound && ::renameat(folder, m_name.constData(), target, m_name.constData()) == 0;
    const int err = errno;
    ::close(fd);
    if (sound)
        ::fsync(target);
    errno = err;
    return sound;
}

Replacement::Replacement(const QString& path, Reached reached)
    : m_aside(path, reached), m_fd(m_aside.newFile())
{
}

Replacement::Replacement(int folder, const QString& folderPath, const QString& name, Reached reached)
    : m_aside(folder, folderPath, name, reached), m_fd(m_aside.newFile())
{
}

Replacement::~Replacement()
{
    // The caller may still look at why its work failed.
    const int err = errno;
    if (m_fd >= 0)
        ::close(m_fd);
    errno = err;
}

bool Replacement::commit()
{
    if (m_fd < 0) {
        errno = EBADF;
        return false;
    }
    // Made durable as it is put in place.
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed && m_aside.commit();
}

bool replaceWhole(const QString& path, const QByteArray& bytes, Reached reached)
{
    Replacement file(path, reached);
    return file.isOpen() && writeAll(file.descriptor(), bytes) && file.commit();
}

bool replaceWholeIn(int folder, const QString& folderPath, const QString& name, const QByteArray& bytes, Reached reached)
{
    Replacement file(folder, folderPath, name, reached);
    return file.isOpen() && writeAll(file.descriptor(), bytes) && file.commit();
}

int openWithoutWaiting(int folder, const char* name, int flags, mode_t mode, bool folders)
{
    const int fd = ::openat(folder, name, flags | O_NONBLOCK, mode);
    if (fd < 0)
        return -1;
    struct stat st = {};
    const bool looked = ::fstat(fd, &st) == 0;
    if (!looked || !(S_ISREG(st.st_mode) || (folders && S_ISDIR(st.st_mode)))) {
        const int err = !looked ? errno : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

int openForReading(const QString& path)
{
    // Below the data directory the way to it is reached from the folder held, no link on the way
    // followed; the name itself is opened as named.
    const QString full = withoutTrailingSlashes(path);
    const std::optional<BelowData> below = belowDataDirectory(full);
    if (!below || below->names.isEmpty())
        return openWithoutWaiting(AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    const Place place(full);
    return place.isOpen() ? openWithoutWaiting(place.folder(), place.name(), O_RDONLY | O_CLOEXEC) : -1;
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

bool lookAt(const QString& path, struct stat& st)
{
    return statAt(Place(path), st);
}

bool isPlainFile(const QString& path)
{
    struct stat st = {};
    return lookAt(path, st) && S_ISREG(st.st_mode);
}

namespace {

int openOwn(const QString& path, int flags, mode_t mode, bool folders)
{
    const QString full = withoutTrailingSlashes(path);
    const std::optional<BelowData> below = belowDataDirectory(full);
    if (below && below->names.isEmpty())
        return atRoot(below->root, [&](int fd) { return openWithoutWaiting(fd, ".", flags, mode, folders); });
    if (!below)
        return openWithoutWaiting(AT_FDCWD, QFile::encodeName(path).constData(), flags, mode, folders);
    const Place place(full);
    return place.isOpen()
        ? openWithoutWaiting(place.folder(), place.name(), flags | O_NOFOLLOW, (flags & O_CREAT) ? modeMadeIn(place.folder(), mode) : mode, folders)
        : -1;
}

} // namespace

int openOwnPath(const char* path, int flags, mode_t mode)
{
    return openOwn(QFile::decodeName(path), flags, mode, true);
}

int openOwnForReading(const QString& path)
{
    return openOwnFile(path, O_RDONLY | O_CLOEXEC);
}

int openOwnFile(const QString& path, int flags)
{
    return openOwn(path, flags, 0, false);
}

int removeOwnPath(const char* path)
{
    const QString full = withoutTrailingSlashes(QFile::decodeName(path));
    const std::optional<BelowData> below = belowDataDirectory(full);
    if (!below || below->names.isEmpty())
        return ::unlink(path);
    const Place place(full);
    return place.isOpen() ? ::unlinkat(place.folder(), place.name(), 0) : -1;
}

int lookAtOwnPath(const char* path, struct stat* st, bool followLink)
{
    const QString full = withoutTrailingSlashes(QFile::decodeName(path));
    const std::optional<BelowData> below = belowDataDirectory(full);
    if (!below)
        return followLink ? ::stat(path, st) : ::lstat(path, st);
    if (below->names.isEmpty())
        return atRoot(below->root, [&](int fd) { return ::fstat(fd, st); });
    const Place place(full);
    return place.isOpen() ? ::fstatat(place.folder(), place.name(), st, followLink ? 0 : AT_SYMLINK_NOFOLLOW) : -1;
}

int mayReachOwnPath(const char* path, int mode)
{
    const QString full = withoutTrailingSlashes(QFile::decodeName(path));
    const std::optional<BelowData> below = belowDataDirectory(full);
    if (!below || below->names.isEmpty())
        return ::access(path, mode);
    const Place place(full);
    return place.isOpen() ? ::faccessat(place.folder(), place.name(), mode, AT_SYMLINK_NOFOLLOW) : -1;
}

void removeUnlessPlain(const QString& path)
{
    const Place place(path);
    if (place.isOpen())
        removeIfNotPlain(place.folder(), place.name());
}

void holdDataFolder(int fd, const QString& named)
{
    const QString real = fd < 0 ? QString() : QFileInfo(descriptorPath(fd, named)).canonicalFilePath();
    const std::lock_guard<std::mutex> lock(heldGuard());
    HeldFolder& folder = held();
    if (folder.fd >= 0)
        ::close(folder.fd);
    folder.fd = fd;
    folder.named = fd < 0 ? QString() : named;
    folder.real = real.isEmpty() ? QString() : withoutTrailingSlashes(real) + u'/';
}

bool isBelowHeldDataFolder(const char* path)
{
    const QString full = QFile::decodeName(path);
    const std::optional<HeldFolder> folder = heldForDataPath();
    if (!folder || !full.startsWith(folder->named))
        return false;
    const QStringList names = full.mid(folder->named.size()).split(u'/', Qt::SkipEmptyParts);
    return !names.isEmpty() && !names.contains(QStringLiteral(".")) && !names.contains(QStringLiteral(".."));
}

QString descriptorPath(int fd, const QString& named)
{
    static const bool reachable = QFileInfo(QStringLiteral("/proc/self/fd")).isDir();
    return reachable && fd >= 0 ? QStringLiteral("/proc/self/fd/%1").arg(fd) : named;
}

} // namespace own_files
