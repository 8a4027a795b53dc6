#pragma once

#include <QString>

// Posting one journal line to the balances of its account and of the account's mastro and conto.

// Adds `debit` and `credit` to the progressives of `account` (a sottoconto, customer or supplier:
// five digits), its mastro and its conto; negated amounts reverse a posting. The three are posted
// in this order, each under its own record lock, waited for without limit, and each rewritten,
// flushed and unlocked before the next is locked. The chart of accounts must be open. Every read
// and rewrite is reported. A record that cannot be read is not rewritten; when the account itself
// cannot be read, its parents are not known and are left alone. Afterwards the read buffer holds
// the last record updated.
void PostAmountsToAccountProgressives(const QString& account, double debit, double credit);

// Sets the closing balance of the chart's read buffer to opening balance + progressive debit -
// progressive credit, to the cent; touches nothing else.
void ComputeAccountClosingBalance();
