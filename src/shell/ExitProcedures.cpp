/*
 * Decides at exit whether to ask for a backup, and logs an exit made without one.
 */
#include "shell/ExitProcedures.h"

#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "core/records/ParameterRecord.h"
#include "shell/FirstField.h"

#include <QDate>

QString BackupDateFilePath()
{
    return DataPath + CurrentYear + CompanyCode + QStringLiteral("BK.DAT");
}

BackupReminder BackupReminderDue()
{
    const auto field = ReadFirstField(BackupDateFilePath());
    const QString format = QStringLiteral("dd/MM/yyyy");
    // A missing file and an unreadable date both give an invalid QDate, and so the NeverDone
    // question.
    const QDate lastBackup = field ? QDate::fromString(*field, format) : QDate();
    if (!lastBackup.isValid()) {
        return {BackupReminder::Kind::NeverDone,
                QStringLiteral("Il backup degli archivi non è stato mai effettuato. Effettuarlo ora?")};
    }
    const qint64 days = lastBackup.daysTo(QDate::fromString(TodayText, format));
    // With a setting of 7, a backup 7 days old is asked about and one 6 days old is not.
    if (days < ParameterArchive.Read.BackupReminderDays)
        return {};
    return {BackupReminder::Kind::Dated, QStringLiteral("L'ultimo backup degli archivi è stato effettuato il ") + *field
                                             + QStringLiteral(". Effettuarlo ora?")};
}

void LogExitWithoutBackup()
{
    // WriteLogEntry takes no argument, so the text is set first.
    LogMessageText = QStringLiteral("Uscita dal programma senza fare backup");
    WriteLogEntry();
}
