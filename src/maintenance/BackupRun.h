#pragma once

#include "core/files/OwnFiles.h"
#include "maintenance/BackupSet.h"

#include <QString>
#include <functional>

// One backup as the backup window runs it, once its fields are checked: the set of the chosen
// company and year written to `zipPath` (reached as `reached` says: the path the user chose, or the
// program's own name for a disc's zip), the kept-open archives closed meanwhile and opened again.
// Returns the code of WriteBackupZip.
int RunBackup(const BackupChoice& choice, const QString& zipPath, const std::function<void(int percent)>& progress,
              own_files::Reached reached = own_files::Reached::AsNamed);

// After a verified backup: the date file of each company year the set packed gets `today`
// (errors ignored), and the log of the current company and year "Effettuato backup " and the
// name of the company packed.
void RecordBackupDone(const BackupChoice& choice, const QString& companyName, const QString& today);

// The texts of the zip's messages by code; empty for a code without one.
QString BackupZipMessage(int code, int volume = -1);
