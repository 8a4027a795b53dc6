#pragma once

#include <QString>

// 1 while a backup started from the exit's reminder: the program then stays open.
inline int BackupStartedAtExit = 0;

// What the exit's reminder asks, from the backup date file of the current company and year.
struct BackupReminder {
    enum class Kind { None, Dated, NeverDone };
    Kind kind = Kind::None;
    QString question;  // the text of the question; empty for None
};

// The date file the backup window writes: DataPath, year, company code and "BK.DAT".
QString BackupDateFilePath();

// Days from the last backup to the start date of the run, against the reminder setting.
BackupReminder BackupReminderDue();

// Logs "Uscita dal programma senza fare backup" for the current company and year.
void LogExitWithoutBackup();
