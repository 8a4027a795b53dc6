#pragma once

#include <QString>
#include <cstdint>
#include <functional>

struct sqlite3;

// The damage check of the archive engine's records files (SQLite's quick check): damage anywhere
// in an archive, also in pages no read touches, is found once in a run of the program, at the
// first open of the archive, rather than when a write fails. With a schedule set (see
// SetDeferredDamageChecks in Isam.h) the check of a large file is put off instead. For the
// engine's own files only; files are named as the connection names them.
namespace damage_check {

// At an open on `db`: 0 when the file was found sound in this run or its check is put off, else
// the status of the check run now (a file found damaged is checked again: another copy of the
// program may have rebuilt it).
std::int16_t atOpen(sqlite3* db);
// The check run now on `db`, whatever was found before and without noting it: 0 sound, 14 damaged.
std::int16_t checkNow(sqlite3* db);
// Before a write: the check of the file, when it was put off, run now; 14 when the file is damaged.
std::int16_t beforeWrite(const QString& dataPath);
// Forgets what was found of the file at `path` (any form), before it is removed, made anew or
// rebuilt: the file there next is checked afresh.
void forget(const QString& path);
// True when the file was found damaged in this run: every call on it then fails with 14.
bool isDamaged(const QString& dataPath);

void setDeferral(std::function<void()> schedule, qint64 fromBytes);
// Runs every check put off; inside a unit of work, asks the schedule for a later turn instead.
void runDeferred();

} // namespace damage_check
