#include "core/ProgramFiles.h"

#include "core/files/OwnFiles.h"
#include "core/files/UsersAlone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace {

const QString FolderName = QStringLiteral("Zelpa6-Vestoria");

QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location) + u'/' + FolderName;
    QDir().mkpath(folder);
    return folder + u'/';
}

// The configuration folder's path, ending in "/".
QString configFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FolderName + u'/';
}

} // namespace

QString DefaultDataFolder()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString ConfigFolder()
{
    const int folder = OpenConfigFolder();
    if (folder >= 0)
        ::close(folder);
    return configFolderPath();
}

int OpenConfigFolder(users_alone::AtFolderName* found)
{
    const QString above = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    users_alone::makeMissingFolders(above);
    const int parent = own_files::openChosenFolder(above);
    users_alone::AtFolderName at = users_alone::AtFolderName::Unmade;
    const int folder = parent < 0 ? -1 : users_alone::openPrivateFolder(parent, QFile::encodeName(FolderName), at);
    if (parent >= 0)
        ::close(parent);
    if (found)
        *found = at;
    return folder;
}

QString ConfigFilePath(const QString& name)
{
    return ConfigFolder() + name;
}

bool OpenConfigFile(QFile& file, const QString& name)
{
    const int folder = OpenConfigFolder();
    const bool opened = folder >= 0 && users_alone::openForReading(file, folder, configFolderPath(), name);
    if (folder >= 0)
        ::close(folder);
    return opened;
}

bool ReplaceConfigFile(const QString& name, const QByteArray& bytes)
{
    const int folder = OpenConfigFolder();
    if (folder < 0) {
        errno = EACCES;
        return false;
    }
    const bool saved = own_files::replaceWholeIn(folder, configFolderPath(), name, bytes, own_files::Reached::UsersAlone);
    const int err = errno;
    ::close(folder);
    errno = err;
    return saved;
}

void RememberLastCompany(const QString& name)
{
    ReplaceConfigFile(QStringLiteral("www"), (name + QStringLiteral("\r\n")).toUtf8());
}

QString InstalledFilePath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}
