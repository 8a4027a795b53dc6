#include "core/files/UsersAlone.h"

#include "core/files/AccountNames.h"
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

} // namespace

bool othersMayWrite(const struct stat& st)
{
    return (st.st_mode & S_IWOTH) != 0 || ((st.st_mode & S_IWGRP) != 0 && !IsPrivateGroupOf(st.st_gid, ::geteuid()));
}

bool isUsersAlone(const struct stat& st)
{
    return st.st_uid == ::geteuid() && !othersMayWrite(st);
}

int openOwnFolder(int parent, const char* name, AtFolderName& found)
{
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0) {
        found = notUsable(parent, name);
        return -1;
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || st.st_uid != ::geteuid()) {
        found = known ? AtFolderName::AnotherUsers : AtFolderName::Unmade;
        ::close(fd);
        return -1;
    }
    found = isUsersAlone(st) ? AtFolderName::UsersOwn : AtFolderName::OpenToOthers;
    return fd;
}

int openPrivateFolder(int parent, const QByteArray& name, AtFolderName& found, IfOthersMayWrite others, bool* closed)
{
    const int unmade = ::mkdirat(parent, name.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
    const int fd = openOwnFolder(parent, name.constData(), found);
    if (fd < 0) {
        // Why no folder could be made where none stands.
        if (found == AtFolderName::Unmade && unmade != 0)
            errno = unmade;
        return -1;
    }
    struct stat st = {};
    const bool refused = found == AtFolderName::OpenToOthers && others == IfOthersMayWrite::Refuse;
    if (!refused && ::fstat(fd, &st) == 0 && closeToOthers(fd, st)) {
        if (closed)
            *closed = found == AtFolderName::OpenToOthers;
        found = AtFolderName::UsersOwn;
        return fd;
    }
    if (!refused)
        found = AtFolderName::Unmade;
    ::close(fd);
    return -1;
}

bool openForReading(QFile& file, int folder, const QString& folderPath, const QString& name)
{
    const QByteArray entry = QFile::encodeName(name);
    int fd = own_files::openWithoutWaiting(folder, entry.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st = {};
    if (fd < 0 && errno == ELOOP && ::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)
        && st.st_uid == ::geteuid() && ::fstat(folder, &st) == 0 && isUsersAlone(st))
        fd = own_files::openWithoutWaiting(folder, entry.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    file.setFileName(folderPath + name);
    if (::fstat(fd, &st) == 0 && isUsersAlone(st) && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

QStringList entriesNotUsersAlone(int folder, const QStringList& keptFolders)
{
    std::vector<std::string> entries;
    if (!own_files::namesIn(folder, entries))
        return {};
    QStringList names;
    for (const std::string& entry : entries)
        names << QFile::decodeName(QByteArray::fromStdString(entry));
    names.sort();
    QStringList found;
    for (const QString& name : std::as_const(names)) {
        const QByteArray entry = QFile::encodeName(name);
        struct stat st = {};
        if (keptFolders.contains(name) || ::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (st.st_uid != ::geteuid()) {
            found << name;
        } else if (S_ISDIR(st.st_mode)) {
            continue;  // none of the program's: never entered
        } else if (S_ISLNK(st.st_mode)) {
            // A link leading nowhere leads the program nowhere either.
            if (::fstatat(folder, entry.constData(), &st, 0) == 0 && !isUsersAlone(st))
                found << name;
        } else if (!isUsersAlone(st)) {
            found << name;
        }
    }
    return found;
}

} // namespace users_alone
