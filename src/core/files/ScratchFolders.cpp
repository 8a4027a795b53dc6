#include "core/files/ScratchFolders.h"

#include "core/ProgramFiles.h"
#include "core/files/OwnFiles.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scratch_folders {

namespace {

// The folder of the notes, the user's alone; empty when it cannot be made.
QString listFolder()
{
    const QString folder = ConfigFilePath(QStringLiteral("in-scrittura"));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    return folder;
}

// A copy on another machine sharing the user's configuration folder holds its locks where this
// one may not see them: each machine cleans up its own copies' folders only.
QByteArray machineName()
{
    char name[HOST_NAME_MAX + 1] = {};
    ::gethostname(name, sizeof name - 1);
    return QByteArray(name);
}

enum class Found { Gone, Live, Unknown };

// Removes the scratch folder `name` in the folder whose real path is `parentPath` when it is a dead
// copy's, as `removeDead` says.
Found removeIfDead(const QString& parentPath, const QString& name)
{
    const int parent = own_files::openRealFolder(parentPath);
    if (parent < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == EXDEV ? Found::Gone : Found::Unknown;
    const int fd = ::openat(parent, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Found found = Found::Unknown;
    struct stat st = {};
    if (fd < 0)
        found = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? Found::Gone : Found::Unknown;
    else if (::fstat(fd, &st) != 0)
        found = Found::Unknown;
    else if (st.st_uid != ::geteuid())
        found = Found::Gone;  // not this user's: nothing of its own to remove
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        found = errno == EWOULDBLOCK ? Found::Live : Found::Unknown;
    else if (own_files::removeOpenFolder(parent, name, fd))
        found = Found::Gone;
    if (fd >= 0)
        ::close(fd);
    ::close(parent);
    return found;
}

// A note's lines: the machine, the real path of the folder holding the scratch folder, its name.
bool readNote(int list, const char* entry, QList<QByteArray>& lines)
{
    const int fd = own_files::openWithoutWaiting(list, entry, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    char text[2 * PATH_MAX];
    const ssize_t size = ::read(fd, text, sizeof text);
    ::close(fd);
    errno = 0;
    if (size <= 0)
        return false;
    lines = QByteArray(text, qsizetype(size)).split('\n');
    return lines.size() >= 3;
}

bool isOneName(const QString& name)
{
    return !name.isEmpty() && name != u'.' && name != QStringLiteral("..") && !name.contains(u'/');
}

} // namespace

QString note(int parent, const QString& parentPath, const QString& name)
{
    const QString list = listFolder();
    const QString real = QFileInfo(own_files::descriptorPath(parent, parentPath)).canonicalFilePath();
    if (list.isEmpty() || real.isEmpty())
        return {};
    const QString path = list + u'/' + QString::number(QRandomGenerator::system()->generate64(), 36);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    const QByteArray text = machineName() + '\n' + QFile::encodeName(real) + '\n' + QFile::encodeName(name) + '\n';
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == ssize_t(text.size());
    ::close(fd);
    if (written)
        return path;
    ::unlink(QFile::encodeName(path).constData());
    return {};
}

void forget(const QString& note)
{
    if (!note.isEmpty())
        ::unlink(QFile::encodeName(note).constData());
}

void removeDead()
{
    const QString list = listFolder();
    const int folder = list.isEmpty() ? -1 : ::open(QFile::encodeName(list).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    const QByteArray machine = machineName();
    for (const QString& entry : QDir(list).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray name = QFile::encodeName(entry);
        QList<QByteArray> lines;
        if (!readNote(folder, name.constData(), lines)) {
            // Anything but a plain file is no note; one still being written is kept.
            if (errno == ELOOP || errno == ENXIO)
                ::unlinkat(folder, name.constData(), 0);
            continue;
        }
        const QString parentPath = QFile::decodeName(lines[1]);
        const QString scratch = QFile::decodeName(lines[2]);
        if (lines[0] != machine)
            continue;
        if (!parentPath.startsWith(u'/') || !isOneName(scratch) || removeIfDead(parentPath, scratch) == Found::Gone)
            ::unlinkat(folder, name.constData(), 0);
    }
    ::close(folder);
}

} // namespace scratch_folders
