/*
 * Answers questions about a path through a folder opened once, then asked by descriptor. Each
 * function builds a Spot, makes its system call on the Spot's folder and name, and lets the Spot
 * close the folder on return. A Spot that could not be opened gives the answer for failure, false
 * or -1.
 */
#include "core/files/HeldFolderLooks.h"

#include "core/files/OwnFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace held_looks {

namespace {

// The folder holding the last name of `path`, open, and that name; the folder itself and "."
// when `itself`.
class Spot {
public:
    Spot(const QString& path, bool itself)
    {
        // Trailing slashes go first, or "/a/b/" would give an empty last name; "/" alone is kept.
        QString full = path;
        while (full.size() > 1 && full.endsWith(u'/'))
            full.chop(1);
        if (itself) {
            m_folder = own_files::openFolder(full);
            m_name = ".";
            return;
        }
        // "x" gives "." and "x", "/x" gives "/" and "x", "/a/b" gives "/a" and "b".
        const qsizetype slash = full.lastIndexOf(u'/');
        m_folder = own_files::openFolder(slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : full.left(slash));
        m_name = QFile::encodeName(full.mid(slash + 1));
    }
    ~Spot()
    {
        if (m_folder >= 0)
            ::close(m_folder);
    }
    // Not copied, as two copies would close the same descriptor twice.
    Spot(const Spot&) = delete;
    Spot& operator=(const Spot&) = delete;

    // The path "/" has no last name and counts as not open, unless the folder itself was asked
    // for.
    bool isOpen() const { return m_folder >= 0 && !m_name.isEmpty(); }
    int folder() const { return m_folder; }
    const char* name() const { return m_name.constData(); }

private:
    int m_folder = -1;
    QByteArray m_name;
};

bool writable(const Spot& spot)
{
    return spot.isOpen() && ::faccessat(spot.folder(), spot.name(), W_OK, AT_EACCESS) == 0;
}

bool identityOf(const QString& path, struct stat& st)
{
    const Spot spot(path, false);
    return spot.isOpen() && ::fstatat(spot.folder(), spot.name(), &st, 0) == 0;
}

} // namespace

bool mayWrite(const QString& path)
{
    // The unnamed Spot lives until the whole expression is done, so its folder is still open
    // during the check.
    return writable(Spot(path, false));
}

bool mayWriteFolder(const QString& folder)
{
    return writable(Spot(folder, true));
}

bool onReadOnlyDisk(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const Spot spot(folder, true);
    struct statvfs disk = {};
    return spot.isOpen() && ::fstatvfs(spot.folder(), &disk) == 0 && (disk.f_flag & ST_RDONLY) != 0;
}

qint64 sizeOf(const QString& path)
{
    struct stat st = {};
    return identityOf(path, st) ? qint64(st.st_size) : -1;
}

bool sameFile(const QString& a, const QString& b)
{
    struct stat first = {}, second = {};
    return identityOf(a, first) && identityOf(b, second) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool removeEmptyFolder(const QString& path)
{
    const Spot spot(path, false);
    if (!spot.isOpen())
        return false;
    struct stat st = {};
    // A name already missing counts as removed, but a folder on the way that cannot be opened does
    // not.
    if (::fstatat(spot.folder(), spot.name(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    // AT_REMOVEDIR fails on a folder that holds anything, so nothing inside is lost.
    return S_ISDIR(st.st_mode) && ::unlinkat(spot.folder(), spot.name(), AT_REMOVEDIR) == 0;
}

} // namespace held_looks
