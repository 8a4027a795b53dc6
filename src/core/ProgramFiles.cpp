#include "core/ProgramFiles.h"

#include "core/files/OwnFiles.h"
#include "core/files/UsersAlone.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString FolderName = QStringLiteral("Zelpa6-Vestoria");

QString userFolder(QStandardPaths::StandardLocation location)
{
    const QString folder = QStandardPaths::writableLocation(location) + u'/' + FolderName;
    QDir().mkpath(folder);
    return folder + u'/';
}

} // namespace

QString DefaultDataFolder()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString ConfigFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FolderName;
    users_alone::makePrivateFolder(folder);
    return folder + u'/';
}

QString ConfigFilePath(const QString& name)
{
    return ConfigFolder() + name;
}

bool OpenConfigFile(QFile& file, const QString& name)
{
    const QString folder = ConfigFolder();
    return users_alone::openForReading(file, folder, folder + name);
}

bool ReplaceConfigFile(const QString& name, const QByteArray& bytes)
{
    const QString path = ConfigFilePath(name);
    // Another user's file or link at the name is not followed nor kept: the user's takes its place.
    struct stat st = {};
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && st.st_uid != ::geteuid())
        own_files::removeFile(path);
    return own_files::replaceWhole(path, bytes, own_files::Reached::UsersAlone);
}

void RememberLastCompany(const QString& name)
{
    ReplaceConfigFile(QStringLiteral("www"), (name + QStringLiteral("\r\n")).toUtf8());
}

QString InstalledFilePath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}
