#pragma once

#include "core/money/Money.h"

#include <QString>

#include <optional>
#include <vector>

// One row of a balance-sheet statement: an account and its amount, debits less credits (positive
// for a debit balance), with the account's sort key (mastro, conto and own code) when it has one.
struct BalanceRow {
    QString code;
    FourDecimalAmount amount;
    QString sortKey;
};

// The two statements of a balance sheet: the balance sheet (accounts of nature "p", customers
// rolled into "00005" and suppliers into "00006") and the profit and loss (nature "e").
struct BalanceStatements {
    std::vector<BalanceRow> balanceSheet;
    std::vector<BalanceRow> profitAndLoss;
};

// The customers' and suppliers' conti: a side whose first row stands under one of these (or under
// the agents' "00007") takes no conto heading above it.
inline const QString CustomersConto = QStringLiteral("00005");
inline const QString SuppliersConto = QStringLiteral("00006");
inline const QString AgentsConto = QStringLiteral("00007");

// The statements from the closing balances (member 12) of the open chart: "00005" and "00006"
// first, then every sottoconto in the order of the sort keys. Sottoconti with a zero balance are
// rows too. None when a read failed (reported): a statement cut short is never shown.
std::optional<BalanceStatements> GatherChartBalance();

// The statements from the journal lines registered from `fromYmd` to `toYmd` ("yyyymmdd", both
// included) in the year `year`, read in the order of the account card index; sorted with
// SortBalanceRows. Opens and closes the journal. Lines of agents are left out, as the chart's
// figures leave them; a line whose account the chart lacks is left out and reported once for each
// such account. None when a read of the journal failed (reported).
std::optional<BalanceStatements> GatherJournalBalance(const QString& fromYmd, const QString& toYmd, const QString& year);

// Rows with a sort key in ascending key order, then the rows without one in the order gathered.
void SortBalanceRows(std::vector<BalanceRow>& rows);

// The totals of a statement: the sum of the positive amounts (assets, costs), the size of the sum
// of the negative ones (liabilities, revenues), and the result, positive for a profit in the
// balance sheet (a loss in the profit and loss).
struct BalanceTotals {
    FourDecimalAmount debit;
    FourDecimalAmount credit;
    FourDecimalAmount result() const { return debit - credit; }
};
BalanceTotals TotalBalanceRows(const std::vector<BalanceRow>& rows);
