#pragma once

#include "core/isam/Isam.h"

#include <cstdint>

// What the global tables hold on a fresh installation. Each writes its records into the open,
// empty archive `handle` and returns the status of the first write that failed (0 when all went well).

// The 25 VAT code slots "0", "01" ... "24": the usual rates, exemptions and non-deductible codes,
// the other slots free (blank code).
std::int16_t WriteInstalledVatCodes(ArchiveHandle handle);
// The common payment terms by direct remittance and bank receipt, and one description-only term.
std::int16_t WriteInstalledPaymentTerms(ArchiveHandle handle);
// Captions "Sezione 1" to "Sezione 5" and "Scheda 1" to "Scheda 8" on light colours, black captions.
std::int16_t WriteInstalledNotesSettings(ArchiveHandle handle);
// The scheme "Bilancio sintetico": the four fixed mastri with their balance and result.
std::int16_t WriteInstalledSchemeTemplate(ArchiveHandle handle);
// Earlier versions installed that scheme with "-" before the mastri "Debiti" and "Ricavi", so that
// its difference rows added them: rows still holding exactly what was installed then get "+".
// A row changed since is left as it is; companies keep the copy they started from.
void MendInstalledSchemeTemplate(ArchiveHandle handle);
