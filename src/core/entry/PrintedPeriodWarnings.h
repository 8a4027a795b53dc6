#pragma once

#include <QString>

// Warnings given when an entry is dated into a period whose book has already been printed for
// good. They only warn: the user may still register the entry.

// The protocol counter of the VAT register chosen in the open purchase window, "prot1" to
// "prot9" (the takings window keeps "co1" to "co9" in it). Set by the purchase windows when
// their protocol field gets the focus.
inline QString RegisterCounterKey;

// When the registration date ("dd/mm/yyyy", already checked) is not after the last date to which
// the journal book was printed for good (counter "giornale"): beeps and tells the user that date.
void CheckJournalPrinted(const QString& date);

// When the month of the registration date ("dd/mm/yyyy", already checked) is not after the last
// month to which the purchase VAT register of RegisterCounterKey was printed for good (counter
// "regia1" to "regia9"): beeps and names that month. A key other than "prot1" to "prot9" warns
// nothing.
void CheckPurchaseRegisterPrinted(const QString& date);
