#pragma once

#include "balance/BalanceRows.h"
#include "core/isam/StatusReport.h"
#include "core/records/AccountRecord.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

enum class BalanceStatement { BalanceSheet, ProfitAndLoss };

// One side of a statement: the assets and the costs list the rows with a debit balance, the
// liabilities and the revenues those with a credit balance, as a positive amount.
struct BalanceSide {
    BalanceStatement statement;
    bool debit;
    QString printTitle;  // letter-spaced, on the first page of the side
    QString sheetTitle;
    ArchiveCallSite readSite;  // the read of a listed row's account

    bool lists(FourDecimalAmount amount) const { return debit ? amount > FourDecimalAmount() : amount < FourDecimalAmount(); }
    FourDecimalAmount shown(FourDecimalAmount amount) const { return debit ? amount : -amount; }
};

// The four sides in their order (assets, liabilities, costs, revenues), with the read sites of
// the chosen source.
inline constexpr int BalanceSideCount = 4;
const BalanceSide* BalanceSides(bool fromJournal);

// The conti of customers, suppliers and agents, under which a balance-sheet side's first row
// takes no conto heading.
bool IsRollUpConto(const QString& conto);

// The accounts a side names, read from the open chart for one run.
class BalanceRowAccounts {
public:
    struct Account {
        QString name;
        QString conto;
    };
    // The row's account: its read is reported at `site`; none when it fails.
    std::optional<Account> rowAccount(const QString& code, const ArchiveCallSite& site);
    // The name of a conto; unreported, empty when the chart lacks it.
    QString contoName(const QString& conto);

private:
    AccountRecord m_record;  // the chart's program-wide buffer keeps what the windows put there
    QHash<QString, QString> m_contoNames;
};

// A line of a side: a conto heading, or a row with its shown amount.
struct BalanceSideLine {
    bool contoHeading;
    QString name;
    FourDecimalAmount amount;
    QString code;  // a row's account
};

// Which rows under the customers', suppliers' or agents' conto take no conto heading: the first
// row of a balance-sheet side, or every such row.
enum class RollUpHeading { NoneFirstOnBalanceSheet, Never };

// The lines of a side in row order: each listed row, after the name of its conto when the conto
// changes; the first row takes its conto's name too, but on the balance sheet not under the
// customers', suppliers' or agents' conto.
void WalkBalanceSide(const BalanceSide& side, const std::vector<BalanceRow>& rows, BalanceRowAccounts& accounts,
                     const std::function<void(const BalanceSideLine&)>& line,
                     RollUpHeading rollUp = RollUpHeading::NoneFirstOnBalanceSheet);

// How a side closes: the year's result where it belongs ("Perdita d'esercizio" under the assets
// and the revenues, "Utile d'esercizio" under the liabilities and the costs), then the total that
// balances both sides.
struct BalanceSideEnd {
    std::optional<FourDecimalAmount> result;
    QString resultLabel;  // without trailing blanks
    FourDecimalAmount total;
};
BalanceSideEnd SideEnd(const BalanceSide& side, const BalanceTotals& totals);

inline const QString BalancingTotalLabel = QStringLiteral("Totale a pareggio");
