#pragma once

#include "documents/DocumentDraft.h"

// Daily takings typed in their window, made into what the journal posting engine writes and what
// the takings add to it: their lines in the takings VAT register under the register's own number.

// Takings: the takings account debited with the total, each counter-account credited with the
// taxable amounts of its rows, "Iva corrispettivi" credited with the VAT; no due dates.
inline const DocumentKind TakingsKind{QStringLiteral("co"), 0, QStringLiteral("00013"), false, false, false, false};

// The draft of takings of `rows` on the takings account `header.partyName`. Every named
// counter-account is credited with the sum of its rows as it stands, also when that is 0 or
// negative; the VAT goes to "Iva corrispettivi", a negative sum as a debit of its magnitude. One
// register line per VAT code whose taxable amounts do not add up to 0.
DocumentDraft MakeTakingsDraft(const DocumentHeader& header, const DocumentRows& rows);
