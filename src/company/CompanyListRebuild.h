#pragma once

#include "core/isam/Isam.h"

#include <cstdint>

// Creates the company list anew with its 380 codes: "AB" "Azienda di prova" and "AC" "Azienda
// AAAAAAAAA" in use, every other code free. The run-wide handle of the list is closed first and
// stays closed. Only the reopening of the new list is reported.
void RebuildCompanyList();

// Writes the 380 records of a new company list into the open, empty archive `handle` (mode 0, as
// the rebuild does), all of them whatever the statuses; the status of the first write that failed.
std::int16_t WriteInitialCompanyList(ArchiveHandle handle);
