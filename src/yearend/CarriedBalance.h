#pragma once

#include "core/isam/ArchiveCall.h"
#include "core/isam/Isam.h"
#include "core/money/Money.h"
#include "core/money/SettlementMoney.h"

#include <QHash>
#include <QString>

// The closing balances one year hands to the next. The year's balance-sheet closing entry (kind
// "cp") brings those balances to zero; what is carried leaves that entry out, so that a new year
// made, or its opening balances taken again, after the closing entry still receives the balances
// the year closed with.

// An account's parents, which every posting reaches besides the account (chart members 6 and 17).
struct AccountParents {
    QString mastro;
    QString conto;
};

// Per account code: debit minus credit of the closing entry's lines that reached it (its own lines
// and, for a mastro or conto, those of the accounts below), to four decimals.
using ClosingEntryShares = QHash<QString, FourDecimalAmount>;

// Reads the journal open on `journal` whole, for the lines of kind "cp", and sums them onto each
// account they reached, by the chart's `parents`. Only a year whose status marks the closing entry
// as posted has any; the others need no reading. False when a read failed (reported at `read`).
bool ReadClosingEntryShares(ArchiveHandle journal, const QHash<QString, AccountParents>& parents,
                            ClosingEntryShares& shares, const ArchiveCallSite& read);

// The balance an account carries: its closing balance (member 12) to four decimals, halves to the
// even digit, less the closing entry's share in it.
FourDecimalAmount CarriedClosingBalance(const QString& code, double closingBalance, const ClosingEntryShares& shares);
