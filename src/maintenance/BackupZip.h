#pragma once

#include "core/files/OwnFiles.h"
#include "maintenance/BackupSet.h"

#include <QString>
#include <functional>
#include <vector>

// How the writing of a backup zip ended: 0 done, else the code of the zip's message that tells the
// user why (2 a file could not be opened, 3 read, 4 the zip could not be written).
namespace backup_zip {
constexpr int Done = 0;
constexpr int CannotOpen = 2;
constexpr int CannotRead = 3;
constexpr int CannotWrite = 4;
} // namespace backup_zip

// What a backup could not write: the zip file, or the folder of the copies of the books, and the
// system's error that refused it (errno; 0 when the system gave none).
struct BackupWriteRefusal {
    QString path;
    bool folder = false;
    int err = 0;
    bool unread = false;  // `path` is a file of the set that could not be read, not the zip's
};

// Packs `files` into the zip file `zipPath`, deflated at zlib's default level, each under
// BackupEntryName of its path. Archive records files are copied through the archive engine, those
// of a company's year while its postings are held off (no posting lies half in the set). The zip
// is written to a temporary file beside `zipPath`, read back whole (every entry and its checksum),
// made durable and only then put in the place of `zipPath`: whatever fails, a file already at
// `zipPath` stays as it was. `progress` hears each new whole percent. `scratchFolder` holds the
// copies of the records files while the zip is made. `zipPath` is reached as `reached` says. A
// write that failed (CannotWrite), or an archive of the set that could not be read, is told in
// `refusal`, when given.
int WriteBackupZip(const std::vector<BackupFile>& files, const QString& zipPath, const QString& scratchFolder,
                   const std::function<void(int percent)>& progress = {}, own_files::Reached reached = own_files::Reached::AsNamed,
                   BackupWriteRefusal* refusal = nullptr);

// Reads the zip file at `path` whole: true when it opens, holds exactly `entries` (in this order)
// and every entry reads back with its checksum.
bool ZipReadsBack(const QString& path, const QStringList& entries);
