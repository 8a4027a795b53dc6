#pragma once

#include <cstdint>

// A fresh data directory needs no manual step: creates, with their installed contents, the
// global archives that come with the installation and that the data directory lacks (VAT codes,
// parameters, notes settings, payment terms, notes, the template of the custom balance schemes).
// Archives that exist, also damaged ones, are left untouched. Returns the status of the first
// call that failed (0 when all went well); an archive left half made is removed again, so the
// next start installs it anew.
std::int16_t InstallMissingGlobalArchives();
