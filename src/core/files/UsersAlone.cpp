#include "core/files/UsersAlone.h"

#include "core/files/OwnFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace users_alone {

namespace {

// Closes the user's own folder, open as `fd`, to others; true when it is closed to them now.
bool closeToOthers(int fd, const struct stat& st)
{
    return (st.st_mode & 077) == 0 || ::fchmod(fd, st.st_mode & 07700) == 0;
}

// What stands at the name `name` of the open folder `parent`, which is no folder of the user's
// that can be opened.
AtFolderName notUsable(int parent, const char* name)
{
    struct stat st = {};
    if (::fstatat(parent, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return AtFolderName::Unmade;
    if (S_ISLNK(st.st_mode))
        return st.st_uid == ::geteuid() ? AtFolderName::Link : AtFolderName::AnotherUsersLink;
    if (!S_ISDIR(st.st_mode))
        return AtFolderName::NotAFolder;
    return st.st_uid == ::geteuid() ? AtFolderName::Unmade : AtFolderName::AnotherUsers;
}

bool makeFolders(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    const qsizetype slash = path.lastIndexOf('/');
    return errno == ENOENT && slash > 0 && makeFolders(path.left(slash))
        && (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST);
}

void collect(int folder, const QString& below, const QStringList& keptFolders, NotUsersAlone& found)
{
    std::vector<std::string> entries;
    if (!own_files::namesIn(folder, entries))
        return;
    QStringList names;
    for (const std::string& entry : entries)
        names << QFile::decodeName(QByteArray::fromStdString(entry));
    names.sort();
    for (const QString& name : std::as_const(names)) {
        const QByteArray entry = QFile::encodeName(name);
        const QString shown = below.isEmpty() ? name : below + u'/' + name;
        // Where the program keeps a folder, only a folder will do: a link there is never followed.
        const bool keptFolder = below.isEmpty() && keptFolders.contains(name);
        struct stat st = {};
        if (::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (st.st_uid != ::geteuid()) {
            found.others << shown;
        } else if (S_ISDIR(st.st_mode)) {
            const int inner = ::openat(folder, entry.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner < 0)
                continue;
            if (::fstat(inner, &st) == 0 && st.st_uid == ::geteuid()) {
                closeToOthers(inner, st);
                collect(inner, shown, keptFolders, found);
            }
            ::close(inner);
        } else if (keptFolder) {
            found.inPlaceOfFolders << name;
        } else if (S_ISLNK(st.st_mode)) {
            // A link leading nowhere leads the program nowhere either.
            if (::fstatat(folder, entry.constData(), &st, 0) == 0 && !isUsersAlone(st))
                found.others << shown;
        } else if (!isUsersAlone(st)) {
            found.others << shown;
        }
    }
}

} // namespace

bool isUsersAlone(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makeMissingFolders(const QString& path)
{
    return makeFolders(QFile::encodeName(path));
}

int openPrivateFolder(int parent, const QByteArray& name, AtFolderName& found)
{
    ::mkdirat(parent, name.constData(), 0700);
    const int fd = ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0) {
        found = notUsable(parent, name.constData());
        return -1;
    }
    found = ::fstat(fd, &st) != 0 ? AtFolderName::Unmade
        : st.st_uid != ::geteuid()  ? AtFolderName::AnotherUsers
        : closeToOthers(fd, st)     ? AtFolderName::UsersOwn
                                    : AtFolderName::Unmade;
    if (found == AtFolderName::UsersOwn)
        return fd;
    ::close(fd);
    return -1;
}

bool openForReading(QFile& file, int folder, const QString& folderPath, const QString& name)
{
    const QByteArray entry = QFile::encodeName(name);
    struct stat st = {};
    if (::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid()))
        return false;
    const int fd = own_files::openWithoutWaiting(folder, entry.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    file.setFileName(folderPath + name);
    if (::fstat(fd, &st) == 0 && isUsersAlone(st) && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

NotUsersAlone entriesNotUsersAlone(int folder, const QStringList& keptFolders)
{
    NotUsersAlone found;
    collect(folder, QString(), keptFolders, found);
    return found;
}

} // namespace users_alone
