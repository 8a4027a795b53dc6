#pragma once

#include "core/money/Money.h"
#include "core/records/AccountRecord.h"
#include "core/records/JournalRecords.h"

#include <QString>
#include <QStringList>

// The printed account cards: for one account, or every sottoconto, customer or supplier (agents
// with the suppliers), the journal lines of a range of registration dates, two print lines each
// with the account's running balance after the line, then the period's totals beside the
// account's yearly figures. A fixed-width layout of 96 columns, the pages of each card numbered
// from 1, every card of a whole group on pages of its own.

enum class CardAccounts { One, AllSottoconti, AllCustomers, AllSuppliers };

struct AccountCardPrintChoices {
    CardAccounts accounts = CardAccounts::One;
    QString accountName{};    // the account of CardAccounts::One
    QString fromDate{};       // "dd/mm/yyyy" as shown, or empty: from the first line
    QString toDate{};         // "dd/mm/yyyy"
    bool nonZeroBalanceOnly = false;  // the groups: only accounts whose stored balance is not 0
    bool movedOnly = false;           // the groups: only accounts with a progressive debit or credit
    bool preview = false;             // "Anteprima di stampa"
};

enum class CardPrintResult {
    Printed,       // the document was made and shown or printed
    NameNotFound,  // CardAccounts::One names no account of the chart: no document
    Failed,        // the journal could not be opened or a read failed (reported): no document
};

// Reads the year status (reported when it fails: the run goes on with the values read last), the
// chart and the journal, and makes the document. The chart must be open.
CardPrintResult PrintAccountCards(const AccountCardPrintChoices& choices);

// The two print lines of a journal line on a card: dates, numbers and protocol; then description,
// debit, credit and the account's running balance after the line.
QStringList AccountCardLinePair(const JournalLineRecord& line, Money running);

// The totals block of a card: the period's debit, credit and balance in the width of the widest,
// beside the account's opening balance, progressives and balance as the chart holds them.
QStringList AccountCardTotals(const AccountRecord& account, Money periodDebit, Money periodCredit);
