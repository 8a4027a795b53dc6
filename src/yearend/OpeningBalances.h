#pragma once

#include <QString>
#include <vector>

enum class OpeningBalancesOutcome {
    Updated,
    NoPreviousYear,      // the previous year's year status does not open
    OpeningEntryPosted,  // the chosen year's opening entry is posted: the balances stay
    Failed,              // reported once; nothing changed
};

struct OpeningBalancesResult {
    OpeningBalancesOutcome outcome = OpeningBalancesOutcome::Failed;
    // Names (previous year's) of the balance-sheet accounts missing in the chosen year's chart, in
    // the order of the previous year's names: their opening balances are for the user to set.
    std::vector<QString> missingAccounts;
};

// Takes the opening balance of every balance-sheet account (nature exactly "p") of the chosen
// year's chart again from the balance the same account carries out of the previous year
// (CarriedClosingBalance: its closing balance to four decimals, the balance-sheet closing entry
// left out), and sets its closing balance to opening + debit - credit. Refused once the chosen
// year's opening entry is posted. Runs under the posting locks of both years, the older first, in
// one unit of work: each account is read afresh and rewritten under its record lock, all of them
// or, after a failure (reported once), none.
OpeningBalancesResult TakeOpeningBalancesFromPreviousYear();
