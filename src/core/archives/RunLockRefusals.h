#pragma once

#include "core/archives/ProgramRunLock.h"

#include <QString>
#include <cstdint>

// What the user is told when the run lock of the data directory (see program_run_lock) cannot be
// held as a procedure needs it, by its true cause: another copy at work is not the same as a lock
// file this account may not open or write.

// Why this copy cannot hold the run lock on the data directory `dataPath` at all, its join having
// failed as `failure` tells: the lock file it cannot make, open or lock there, and why. The start
// stops with these words, as a copy running without the lock would let a restore replace the
// archives under it. Empty when no data directory stands at its path (the check of the company
// list tells the user then); a folder on its path that this account may not enter is told.
QString RunLockNotHeldText(const QString& dataPath, const program_run_lock::JoinFailure& failure);

// Why the start cannot open the data directory `dataPath` named in "rr" (an office's shared
// folder), the system having given `error`: the folder, the cause and what to do, for the box
// that stops the start, as no file in it could then be reached through the folder held.
QString DataFolderNotOpenedText(const QString& dataPath, int error);

// What a procedure that works on the archives alone (a restore, the index rebuild, a year's
// deletion) says when taking the run lock alone gave `status`: while another copy holds it, `inUse`,
// its own words, or else that the program is in use on another workstation; otherwise `notDone`
// ("Il ripristino non è stato effettuato") and the write of the lock file that the system refused,
// or the error met.
QString AloneRefusedText(std::int16_t status, const QString& notDone, const QString& inUse = QString());
