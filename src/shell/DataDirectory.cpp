#include "shell/DataDirectory.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "shell/FirstField.h"

QString DataPathFromRr()
{
    const auto field = ReadFirstField(ConfigFilePath(QStringLiteral("rr")));
    if (field && !field->isEmpty() && *field != QLatin1String("mono"))
        return *field;
    return DefaultDataFolder();
}

bool DataPathIsDefault()
{
    return DataPath == DefaultDataFolder();
}
