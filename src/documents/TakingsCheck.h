#pragma once

#include "documents/DocumentCheck.h"

#include <optional>

// What one takings window checks before it posts.
struct TakingsChecks {
    bool registrationNotBeforeDocument = true;  // the entry window
    bool counterAccountsRegistered = false;     // the revision: rows shown from the typed rows
};

// The checks of takings, in this order: the dates (CheckEntryDates, both in the working year, their
// order as `registrationNotBeforeDocument` says); a
// register (else the posting stops without a word); the number not 0; the takings account typed
// (a name that is no sottoconto of the chart only beeps: its field refused it already);
// the total not 0; the total equal to the rows to the cent ("SBILANCIO"); the five tests of each
// row; the counter-accounts still in the chart. The first that fails beeps, shows its message and
// is returned; nothing when the takings may be posted. The document date must be filled already.
std::optional<DocumentFault> CheckTakings(const DocumentHeader& header, const DocumentRows& rows, const TakingsChecks& checks);
