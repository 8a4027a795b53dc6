#pragma once

#include <QString>

enum class YearDeletionOutcome { Deleted, NotHeldAlone };

// Erases the archives of the year `year` of the company `code` (named `name`), which must not be
// the chosen company, every erase reported and the next made after a failed one. When no year of
// the company is left afterwards (the years probed then, not as listed earlier), its own
// archives "ax", "ce" and "ba" go too and its record in the company list is blanked, password
// included, its code marked as used. The company list's read record is the chosen company's
// again afterwards.
//
// Nothing is erased while the company cannot be held alone (NotHeldAlone): another copy of the
// program has it chosen ("L'azienda è in uso su un'altra postazione"), or the system refuses this
// account the write of the lock file that holds it, which is told by its cause. Meanwhile no copy
// can choose it.
YearDeletionOutcome DeleteCompanyYear(const QString& name, const QString& code, const QString& year);
