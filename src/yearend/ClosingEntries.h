#pragma once

#include "journal/EntryDraft.h"

#include <QString>

// The three year-end entries that close or open the chart against a transit account.
enum class ClosingKind {
    IncomeStatement,  // closes the income-statement balances ("ce")
    BalanceSheet,     // closes the balance-sheet balances ("cp")
    Opening,          // opens the new year's balance-sheet accounts from their opening balances ("ap")
};

struct ClosingRequest {
    ClosingKind kind = ClosingKind::IncomeStatement;
    QString registrationDate;  // "dd/mm/yyyy", also every line's document date
    QString documentNumber;    // up to six digits, empty for none
    QString transitName;       // the transit sub-account, by its name
};

enum class ClosingOutcome {
    Posted,
    AlreadyDone,     // the year status marks the entry as made; "Operazione già effettuata" was shown
    BadTransit,      // no sub-account bears the transit name; nothing was shown
    NothingToClose,  // no account qualifies; nothing was written
    Failed,          // an archive call failed (reported once); nothing was written
};

struct ClosingResult {
    ClosingOutcome outcome = ClosingOutcome::Failed;
    PostedEntry posted;
};

// The kind's journal entry-kind: "ce", "cp" or "ap".
QString ClosingEntryKind(ClosingKind kind);

// True when `name` is the name of a sub-account (level "s") of the chosen chart.
bool IsTransitSubAccount(const QString& name);

// Posts the kind's entry through the journal posting engine, whole or not at all: under the
// posting lock the year-status mark is checked, then the chart is read in name order and every
// account that is neither a mastro nor a conto, of the kind's nature ("e" for the income
// statement, "p" otherwise), whose balance (the opening balance for the opening entry) is not
// zero at four decimals gets two lines: its own, then the transit account's with the sides
// swapped and the account's name, all under one entry number. A balance brings the account to
// zero; an opening balance goes on its own side, and the account's line is written but not posted
// (its opening balance holds it already). The transit account's balance counts the lines the run
// gave it before its own turn; a balance zero by then gets no lines. In the same unit the year
// status is marked (and, for the opening entry, dated).
ClosingResult PostClosingEntry(const ClosingRequest& request);
