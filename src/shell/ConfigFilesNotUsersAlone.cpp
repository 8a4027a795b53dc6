#include "shell/ConfigFilesNotUsersAlone.h"

#include "core/ProgramFiles.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "core/messages/ShowMessage.h"
#include "shell/DataDirectory.h"

void TellConfigFilesNotUsersAlone()
{
    for (const QString& text : LeftAloneTexts(*ConfigFolderNow(), DataPathIsDefault()))
        ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
