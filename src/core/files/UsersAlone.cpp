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

// Adds to `found` each entry of the open folder `folder` (its path below the folder looked at in
// `below`), and of every folder in it, that only another user can have put there or that another
// user may reach by a name of theirs: one another user owns (unless the administrator looks), a
// link, a file with a second name, or anything but a plain file or a folder. With `close`, each of
// the user's own files is made 0600 and each folder 0700. False when a folder cannot be read.
bool lookThroughOwnEntries(int folder, const QString& below, QStringList& found, bool close)
{
    std::vector<std::string> entries;
    if (!own_files::namesIn(folder, entries))
        return false;
    std::sort(entries.begin(), entries.end());
    bool read = true;
    for (const std::string& entry : entries) {
        const QString path = below + QFile::decodeName(QByteArray::fromStdString(entry));
        const int fd = ::openat(folder, entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st = {};
        const bool known = fd >= 0 ? ::fstat(fd, &st) == 0 : ::fstatat(folder, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!known && errno == ENOENT) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        // The system's administrator may find there what an account left, a restore cut short.
        const bool owned = st.st_uid == ::geteuid() || ::geteuid() == 0;
        if (fd < 0 || !known || !owned || !(S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && st.st_nlink == 1))) {
            found << path;
        } else if (S_ISDIR(st.st_mode)) {
            read = lookThroughOwnEntries(fd, path + u'/', found, close) && read;
            if (close)
                ::fchmod(fd, st.st_mode & 07700);
        } else if (close) {
            ::fchmod(fd, st.st_mode & 0600);
        }
        if (fd >= 0)
            ::close(fd);
    }
    return read;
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

int openPrivateFolder(int parent, const QByteArray& name, AtFolderName& found, IfOthersMayWrite others, bool* closed,
                      QStringList* strangers)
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
    bool refused = found == AtFolderName::OpenToOthers && others == IfOthersMayWrite::Refuse;
    if (found == AtFolderName::OpenToOthers && others == IfOthersMayWrite::CloseWhenAllOwn) {
        // Closed only when nothing in it is another user's or reached by another user's name:
        // what they left there would stay theirs, or theirs to reach, once it is closed.
        QStringList left;
        refused = !lookThroughOwnEntries(fd, QString(), left, false) || !left.isEmpty();
        if (refused) {
            found = AtFolderName::HoldsOthers;
            if (strangers)
                *strangers = left;
        } else {
            lookThroughOwnEntries(fd, QString(), left, true);
        }
    }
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
