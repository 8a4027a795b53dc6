#include "core/ProgramFiles.h"

#include "core/files/OwnFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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

QString ConfigFilePath(const QString& name)
{
    return userFolder(QStandardPaths::GenericConfigLocation) + name;
}

void RememberLastCompany(const QString& name)
{
    own_files::replaceWhole(ConfigFilePath(QStringLiteral("www")), (name + QStringLiteral("\r\n")).toUtf8(),
                            own_files::Reached::AsNamed);
}

QString InstalledFilePath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}
