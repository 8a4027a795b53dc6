#pragma once

#include "core/files/OwnFiles.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupZip.h"

#include <QString>
#include <functional>

// One backup as the backup window runs it, once its fields are checked: the set of the chosen
// company and year written to `zipPath` (reached as `reached` says: the path the user chose, or the
// program's own name for a disc's zip), the kept-open archives closed meanwhile and opened again.
// Returns the code of WriteBackupZip; a write that failed is told in `refusal`, when given.
int RunBackup(const BackupChoice& choice, const QString& zipPath, const std::function<void(int percent)>& progress,
              own_files::Reached reached = own_files::Reached::AsNamed, BackupWriteRefusal* refusal = nullptr);

// After a verified backup: the date file of each company year the set packed gets `today`
// (errors ignored), and the log of the current company and year "Effettuato backup " and the
// name of the company packed.
void RecordBackupDone(const BackupChoice& choice, const QString& companyName, const QString& today);

// The words of a backup not made because the system refused a write, naming the file or folder,
// the cause (another user's link standing at the zip's name, not followed; a full or read-only
// disk; no permission) and what the user can do; empty when the system gave no cause.
QString BackupRefusedText(const BackupWriteRefusal& refusal);

// The texts of the zip's messages by code; empty for a code without one.
QString BackupZipMessage(int code, int volume = -1);
