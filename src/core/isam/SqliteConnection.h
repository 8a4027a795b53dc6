#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite connections under the archive engine: how they are opened and set up, and how
// SQLite's result codes become archive statuses. For the engine's own files only.
namespace sqlite_connection {

// The status of an SQLite result code; `opening` tells a file that cannot be opened (missing)
// from one that fails later.
std::int16_t statusOf(int rc, sqlite3* db, bool opening = false);

// Runs SQL text, or steps a statement, on `db`. Run on their own (no transaction open on `db`),
// a call that failed only because another copy of the program was rolling back the same dead
// unit of work at the same moment is run again (see lostRollbackRace).
std::int16_t execute(sqlite3* db, const QByteArray& sql);
int step(sqlite3* db, sqlite3_stmt* statement);

// The name SQLite is given for the file at `path`. Every file is opened without following a link
// anywhere in its name, so that a link planted in the data directory, which other users can
// write, never leads a write outside it: the data directory itself, which may be reached through
// links as the user named it, is named by its real path, as is the folder of a file elsewhere.
QByteArray fileName(const QString& path);
// sqlite3_open_v2 on fileName(`path`), never following a link; the result code of SQLite.
int openFile(const QString& path, sqlite3*& db, int flags, const char* fileLayer = nullptr);
// Opens the records file at `path` (creating it when asked), in rollback-journal mode with full
// synchronous writes, no memory mapping and a page cache of CacheKiB; waits for other copies as
// the busy handler says.
std::int16_t open(const QString& path, sqlite3*& db, bool create = false);
// The page cache of every records file a connection of the engine reaches, in KiB.
constexpr int CacheKiB = 16384;

// Makes the folder of `filePath` durable: a commit's removed journal or a new file's name.
std::int16_t syncFolderOf(const QString& filePath);

} // namespace sqlite_connection
