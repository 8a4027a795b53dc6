#pragma once

#include <cstdint>

// A fresh data directory needs no manual step: creates, with their installed contents, the
// global archives that come with the installation and that the data directory lacks (VAT codes,
// parameters, notes settings, payment terms, notes, the template of the custom balance schemes).
// Each is built aside and moved into place whole, so an installation cut short leaves it missing
// and the next start installs it anew. Archives that exist, also damaged ones, are left untouched,
// but for the two rows of the installed template that earlier versions shipped with wrong signs
// (MendInstalledSchemeTemplate). Returns the status of the first call that failed (0 when all
// went well), and that archive's number in `failedArchive` when given.
std::int16_t InstallMissingGlobalArchives(int* failedArchive = nullptr);
