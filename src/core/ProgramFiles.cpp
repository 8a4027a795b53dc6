#include "core/ProgramFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace {

QString chosenFolder;

QString defaultFolder()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder + u'/';
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zelpa6");
    QDir().mkpath(userFolder);
    return userFolder + u'/';
}

} // namespace

QString ProgramFolder()
{
    return chosenFolder.isEmpty() ? defaultFolder() : chosenFolder;
}

QString SetProgramFolder(const QString& folder)
{
    return std::exchange(chosenFolder, folder);
}

QString ProgramFilePath(const QString& name)
{
    return ProgramFolder() + name;
}
