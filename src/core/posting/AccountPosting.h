#pragma once

#include <QString>

// Posting one journal line to the balances of its account and of the account's mastro and conto.

// Where a posting reports its calls on the three records (operation 5 the lock and read, 4 the
// rewrite, archive 1); by default the posting's own positions.
struct AccountPostingSites {
    int accountRead = 10, accountWrite = 11;
    int mastroRead = 13, mastroWrite = 14;
    int contoRead = 16, contoWrite = 17;
};

// Adds `debit` and `credit` to the progressives of `account` (a sottoconto, customer or supplier:
// five digits), of its mastro and of its conto, in this order; negated amounts reverse a posting.
// Each record is locked (waited for without limit, bounded inside a unit of work), read, added
// to, rewritten, flushed and unlocked before the next. The chart of accounts must be open. Every
// read and rewrite is reported. The first record that cannot be locked, read or rewritten ends
// the posting: nothing is written under its key, and the records after it are left alone (inside
// a unit of work the unit is then rolled back, so none of the three moves). True when all three
// were posted. Afterwards the read buffer holds the last record read.
[[nodiscard]] bool PostAmountsToAccountProgressives(const QString& account, double debit, double credit,
                                                    const AccountPostingSites& at = {});

// Sets the closing balance of the chart's read buffer to opening balance + progressive debit -
// progressive credit, to the cent; touches nothing else.
void ComputeAccountClosingBalance();
