#include "core/files/UsersAlone.h"

#include "core/files/OwnFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <unistd.h>

namespace users_alone {

namespace {

bool statAt(const QString& path, struct stat& st, bool followLink)
{
    const QByteArray name = QFile::encodeName(path);
    return (followLink ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) == 0;
}

// Closes the user's own folder `path` to others; true when it is closed to them now.
bool closeToOthers(const QString& path, const struct stat& st)
{
    return (st.st_mode & 077) == 0 || ::chmod(QFile::encodeName(path).constData(), st.st_mode & 07700) == 0;
}

bool makeFolders(const QByteArray& path)
{
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    const qsizetype slash = path.lastIndexOf('/');
    return errno == ENOENT && slash > 0 && makeFolders(path.left(slash))
        && (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST);
}

void collect(const QString& folder, const QString& below, QStringList& found)
{
    const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : names) {
        const QString path = folder + u'/' + name;
        const QString shown = below.isEmpty() ? name : below + u'/' + name;
        struct stat st = {};
        if (!statAt(path, st, false))
            continue;
        if (st.st_uid != ::geteuid()) {
            found << shown;
        } else if (S_ISLNK(st.st_mode)) {
            // A link leading nowhere leads the program nowhere either.
            if (statAt(path, st, true) && !isUsersAlone(st))
                found << shown;
        } else if (S_ISDIR(st.st_mode)) {
            closeToOthers(path, st);
            collect(path, shown, found);
        } else if (!isUsersAlone(st)) {
            found << shown;
        }
    }
}

} // namespace

bool isUsersAlone(const struct stat& st)
{
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool makePrivateFolder(const QString& path)
{
    struct stat st = {};
    return makeFolders(QFile::encodeName(path)) && statAt(path, st, true) && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid()
        && closeToOthers(path, st);
}

bool openForReading(QFile& file, const QString& folder, const QString& path)
{
    struct stat st = {};
    if (!statAt(folder, st, true) || !isUsersAlone(st) || !own_files::openForReading(file, path))
        return false;
    if (::fstat(file.handle(), &st) == 0 && isUsersAlone(st))
        return true;
    file.close();
    return false;
}

QStringList entriesNotUsersAlone(const QString& folder)
{
    struct stat st = {};
    if (!statAt(folder, st, true))
        return {};
    if (st.st_uid != ::geteuid())
        return {QStringLiteral(".")};
    QStringList found;
    collect(QDir::cleanPath(folder), QString(), found);
    return found;
}

} // namespace users_alone
