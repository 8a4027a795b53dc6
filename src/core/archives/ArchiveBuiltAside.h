#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Isam.h"

#include <cstdint>
#include <functional>

// Creates the archive `name` with its first records whole or not at all: it is made and filled
// under its own name in the data directory's folder "installazione", closed and only then moved
// into place, so that no copy of the program, and no start after a crash, finds it half filled.
// `fill` writes into the open archive and returns the status of its first failed write. Returns 0,
// or the status of the first failure; nothing is left at `name` nor aside then. Call it holding a
// CreationGuard (the folder is shared by every creation made so).
std::int16_t CreateArchiveBuiltAside(const QString& name, const ArchiveDefinition& archive,
                                     const std::function<std::int16_t(ArchiveHandle)>& fill);
