#pragma once

#include <QString>

// The warning given when an entry is dated into a period whose journal book has already been
// printed for good. It only warns: the user may still register the entry. (A VAT register printed
// for good refuses the entry instead: core/entry/ClosedVatPeriods.h.)

// The protocol counter of the VAT register chosen in the open purchase window, "prot1" to
// "prot9" (the takings window keeps "co1" to "co9" in it). Set by the purchase windows when
// their protocol field gets the focus.
inline QString RegisterCounterKey;

// When the registration date ("dd/mm/yyyy", already checked) is not after the last date to which
// the journal book was printed for good (counter "giornale"): beeps and tells the user that date.
void CheckJournalPrinted(const QString& date);
