#pragma once

#include <QString>

struct sqlite3;

// The side files SQLite keeps beside a records file: its rollback journal ("-journal") and a unit's
// super-journal ("-mj..."), which the engine makes and removes as it writes, and a write-ahead log
// with its shared memory ("-wal", "-shm"), which the engine never uses. Another account's link or
// file standing at one of those names, planted there or swapped in while the engine writes, makes
// SQLite fail the write with no word of which file, or why, or take the failure for another copy's
// rollback and run the work again. The engine notes the side file that stood in its way, gives
// the call the status of an input/output error (never a wait for another copy, nor a missing
// archive), and the status report tells the file and what stands there.
namespace side_files {

// Notes that the system refused the side file `path` with `err` (errno); nothing for another
// file, or for a side file simply missing (ENOENT), which is no refusal.
void noteRefused(const char* path, int err);
// After a call on `db` failed, when nothing was noted: looks, through the folder held, at the side
// files of each records file `db` has attached, and notes the first that is not the engine's
// own: anything at the name of a write-ahead log or its shared memory, and at a journal's name a
// link, anything but a plain file, or a file this account may not write.
void lookAfterFailure(sqlite3* db);
// The same for the side files of the records file `records` alone: true when one is noted.
bool lookBeside(const QString& records);
// True when a side file is noted.
bool noted();
// Forgets the note: a call that succeeded was not held back.
void forget();
// The words that tell the side file noted, what stands there and what to do, after what the work
// under way did not save; empty when nothing is noted. The note is forgotten.
QString takeText();

} // namespace side_files
