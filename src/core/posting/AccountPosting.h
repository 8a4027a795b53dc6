#pragma once

#include <QString>

// Posting one journal line to the balances of its account and of the account's mastro and conto.

// What to post, set by the caller before each call.
inline QString PostingAccount;     // a sottoconto, customer or supplier: five digits
inline double PostingDebit = 0;    // added to the progressive debit; negated to reverse a posting
inline double PostingCredit = 0;   // added to the progressive credit; negated to reverse a posting

// Adds PostingDebit and PostingCredit to the progressives of the account, its mastro and its conto
// (in this order), each under its own record lock, waited for without limit, and each rewritten,
// flushed and unlocked before the next is locked. The chart of accounts must be open. Every read
// and rewrite is reported. A record that cannot be read is not rewritten; when the account itself
// cannot be read, its parents are not known and are left alone. Afterwards the read buffer holds
// the last record updated.
void PostAmountsToAccountProgressives();

// Sets the closing balance of the chart's read buffer to opening balance + progressive debit -
// progressive credit, to the cent; touches nothing else.
void ComputeAccountClosingBalance();
