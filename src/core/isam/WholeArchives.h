#pragma once

#include "core/isam/ArchiveFiles.h"

#include <QString>
#include <cstdint>

// Whole archives handed on as files (backup and restore).
// Copies the records file of the archive `name` to the new file `toFile` as one consistent picture:
// every commit of another copy of the program lies wholly in it or not at all, and what a dead
// copy left half written is rolled back first. Returns 0, 13 when the archive is missing, or the
// status of the failure (`toFile` is then incomplete and for the caller to remove).
std::int16_t VmxCopyRecords(const QString& name, const QString& toFile);
// Checks the archive `name` that no copy of the program uses yet (an archive about to be put in
// place): its definition file agrees with its records file, that file holds nothing but the
// engine's own tables and indexes, every page of it is sound and every record decodes as a read
// of the archive decodes it; with `as`, the definition declares the same record and keys as `as`.
// 0 when it may be opened, 13 when its records file is missing, else 14.
std::int16_t VmxCheckArchive(const QString& name, const archive_files::Definition* as = nullptr);
// Before the files of the closed archive `name` are replaced from outside the engine, while no
// other copy of the program runs: the engine lets go of what it still keeps of them and rolls back
// what a dead copy left half written, so that nothing of the old file is ever applied to the new
// one. 14 when a unit of work holds the archive.
std::int16_t VmxLetGoOfFiles(const QString& name);
// Closes every connection kept from closed handles (each open then opens its file afresh): before
// the file layer under the archives changes.
void VmxCloseKeptConnections();

