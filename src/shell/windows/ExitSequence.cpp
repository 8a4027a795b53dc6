#include "shell/windows/ExitSequence.h"

#include "core/messages/ShowMessage.h"
#include "shell/ExitProcedures.h"
#include "shell/SessionArchives.h"
#include "shell/windows/MDIForm1.h"
#include "shell/windows/CommandStep.h"
#include "shell/windows/ProgramEnd.h"
#include "shell/windows/WindowRegistry.h"

#include <QCoreApplication>

namespace {

const QString BackupWindow = QStringLiteral("BACK1");

} // namespace

void RemindBackupAtExit()
{
    BackupStartedAtExit = 0;
    // Until the backup window exists there is nothing to offer.
    if (!IsWindowRegistered(BackupWindow))
        return;
    const BackupReminder reminder = BackupReminderDue();
    if (reminder.kind == BackupReminder::Kind::None)
        return;
    if (MDIForm1* main = MainWindow())
        main->showMaximized();
    QCoreApplication::processEvents();
    const int answer = ShowMessage(reminder.question, MessageStyle::QuestionYes, QStringLiteral("Attenzione"));
    if (answer == MessageResult::Yes) {
        BackupStartedAtExit = 1;
        ShowWindowReportingFailure(BackupWindow, menu_table::Shown::Modal);
        return;
    }
    if (reminder.kind == BackupReminder::Kind::Dated)
        LogExitWithoutBackup();
}

void RequestExit()
{
    if (VisibleWindowCount() > 1) {
        Beep();
        const int answer = ShowMessage(QStringLiteral("Le finestre non risultano tutte chiuse. Terminare Zelpa 6"),
                                       MessageStyle::QuestionNo, QString());
        if (answer != MessageResult::Yes)
            return;
    }
    // Every open window closes as its own close box would close it: a document not yet saved is
    // offered for saving, and a window that stays open keeps the program running.
    if (!CloseOpenWindows())
        return;
    // Each step runs under the menu's failure rule: a failure is reported and the exit goes on.
    RunStep(RemindBackupAtExit);
    if (BackupStartedAtExit == 1)
        return;
    RunStep(CloseSessionArchives);
    EndProgram();
}
