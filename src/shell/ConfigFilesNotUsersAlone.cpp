/*
 * Shows a warning box for each text that the look at the configuration folder gives rise to,
 * leaving out the one whose cause the start has already told.
 */
#include "shell/ConfigFilesNotUsersAlone.h"

#include "core/ProgramFiles.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "core/messages/ShowMessage.h"
#include "shell/DataDirectory.h"

namespace {

// The folder or link on the way that left the look's folder alone, when that is why; empty
// otherwise.
QString causeOnTheWay(const UserFolderLook& look)
{
    switch (look.home()) {
    case UserFolderLook::Home::OnTheWay:
        return look.onTheWay().folder;
    case UserFolderLook::Home::AnotherUsersLink:
        return look.linkOnTheWay();
    default:
        return {};
    }
}

} // namespace

void TellConfigFilesNotUsersAlone(const UserFolderLook* stoppedStart)
{
    const std::shared_ptr<const UserFolderLook> config = ConfigFolderNow();
    const QString cause = causeOnTheWay(*config);
    // The test for an empty cause matters: two looks without a cause on the way would otherwise
    // compare as equal.
    const bool toldByTheStart = stoppedStart && !cause.isEmpty() && causeOnTheWay(*stoppedStart) == cause;
    const QString homeText = toldByTheStart ? HomeLeftAloneText(*config) : QString();
    // homeText is tested first because every string starts with an empty one, which would silence
    // all the boxes.
    for (const QString& text : LeftAloneTexts(*config, DataPathIsDefault()))
        if (homeText.isEmpty() || !text.startsWith(homeText))
            ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
