#include "shell/DataDirectory.h"

#include "shell/FirstField.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramDirectory()
{
    const QString executableFolder = QCoreApplication::applicationDirPath();
    if (QFileInfo(executableFolder).isWritable())
        return executableFolder + u'/';
    const QString userFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/zelpa6");
    QDir().mkpath(userFolder);
    return userFolder + u'/';
}

QString DataPathFromRr(const QString& programDirectory)
{
    const auto field = ReadFirstField(programDirectory + QStringLiteral("rr"));
    if (field && !field->isEmpty() && *field != QLatin1String("mono"))
        return *field;
    return programDirectory;
}
