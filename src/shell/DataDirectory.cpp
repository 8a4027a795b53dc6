#include "shell/DataDirectory.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "shell/FirstField.h"

#include <QFile>

const char* const ServerProgramFileName = "Zelpa6-Vestoria";

std::optional<QString> ServerDataFolderFromRr()
{
    // Only the user's own "rr" names the data directory: one another user may have written is
    // not read (the start says so).
    QFile rr;
    const auto field = OpenConfigFile(rr, QStringLiteral("rr")) ? ReadFirstField(rr) : std::nullopt;
    if (field && !field->isEmpty() && *field != QLatin1String("mono"))
        return *field;
    return std::nullopt;
}

QString DataPathFromRr()
{
    return ServerDataFolderFromRr().value_or(DefaultDataFolder());
}

bool DataPathIsDefault()
{
    return DataPath == DefaultDataFolder();
}

bool SaveRr(const QString& field, QString* why)
{
    // A field that reading would cut at a comma or trim goes between double quotes.
    QString line = field;
    if (field.contains(u',') || field.startsWith(u'"') || field != field.trimmed())
        line = u'"' + field + u'"';
    return ReplaceConfigFile(QStringLiteral("rr"), (line + u'\n').toUtf8(), why);
}

QString ServerProgramPathOf(const QString& folder)
{
    return folder + (folder.endsWith(u'/') ? QString() : QStringLiteral("/")) + QLatin1String(ServerProgramFileName);
}

bool IsServerProgramPath(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    return path.contains(u'/') && name.compare(QLatin1String(ServerProgramFileName), Qt::CaseInsensitive) == 0;
}

QString ServerFolderOf(const QString& programPath)
{
    return programPath.left(programPath.lastIndexOf(u'/') + 1);
}
