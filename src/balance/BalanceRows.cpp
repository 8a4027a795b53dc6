/*
 * Builds the two statements of a balance sheet, either from the closing balances stored in the
 * chart or by adding up journal lines over a period. The chart way takes its order from the scan;
 * the journal way collects rows in RowList by account code and sorts them at the end. Both give
 * nothing at all when a scan breaks off, so a caller never receives half a statement. The accounts
 * archive must be open before either is called, while the journal is opened and closed here.
 */
#include "balance/BalanceRows.h"

#include "accounts/ChartScan.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "journal/JournalScan.h"

#include <QHash>

#include <algorithm>

namespace {

namespace site {
using namespace ArchiveOperation;
// Each read has a site of its own, so that a reported failure names the call it came from.
constexpr ArchiveCallSite ReadCustomers = CallSite(Read, ArchiveDefs::AccountArchive, 1028);
constexpr ArchiveCallSite ReadSuppliers = CallSite(Read, ArchiveDefs::AccountArchive, 1029);
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 1030);
constexpr ArchiveCallSite LineAccount = CallSite(Read, ArchiveDefs::AccountArchive, 1041);
constexpr ArchiveCallSite PositionJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1042);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1043);
} // namespace site

// The first three are compared with an account's Level, the last two with its Nature.
const QString Sottoconto = QStringLiteral("s");
const QString Customer = QStringLiteral("c");
const QString Supplier = QStringLiteral("f");
const QString BalanceSheetNature = QStringLiteral("p");
const QString ProfitAndLossNature = QStringLiteral("e");

// An account that is not found counts as a failed read here, which makes the whole chart balance
// fail.
std::optional<FourDecimalAmount> closingBalance(const QString& code, const ArchiveCallSite& where)
{
    AccountRecord account;
    QString indexKey, primaryKey;
    if (!ArchiveCallOk(where, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account)))
        return std::nullopt;
    return FourDecimalAmount::fromDouble(account.ClosingBalance);
}

// A statement's rows, each account's row found by its code.
class RowList {
public:
    std::vector<BalanceRow> rows;

    // Amounts for one code add up in one row: 100, -40 and 15 leave a single row of 75. The sort
    // key is taken from the first call for a code and ignored afterwards.
    void add(const QString& code, const QString& sortKey, FourDecimalAmount amount)
    {
        auto at = m_byCode.constFind(code);
        if (at == m_byCode.cend()) {
            // The size before the push is the index of the new row. An index is kept rather than a
            // pointer because the vector may move its rows as it grows.
            at = m_byCode.insert(code, rows.size());
            rows.push_back({code, FourDecimalAmount(), sortKey});
        }
        rows[*at].amount += amount;
    }

private:
    QHash<QString, std::size_t> m_byCode;
};

// What the journal gathering needs of an account, read once from the chart.
struct LineAccount {
    RowList* list = nullptr;  // none: the account's lines are left out
    QString code;             // the row the lines go to
    QString sortKey;
};

} // namespace

std::optional<BalanceStatements> GatherChartBalance()
{
    BalanceStatements statements;
    const std::optional<FourDecimalAmount> customers = closingBalance(CustomersConto, site::ReadCustomers);
    const std::optional<FourDecimalAmount> suppliers = closingBalance(SuppliersConto, site::ReadSuppliers);
    if (!customers || !suppliers)
        return std::nullopt;
    // These two have no sort key and stay on top because nothing sorts the rows here;
    // SortBalanceRows would send them to the end.
    statements.balanceSheet.push_back({CustomersConto, *customers, QString()});
    statements.balanceSheet.push_back({SuppliersConto, *suppliers, QString()});
    static constexpr int Members[] = {7, 8, 12, 18};
    const std::int16_t status = ScanChart(18, QStringLiteral("0"), [&](const QString& code, const AccountRecord& account) {
        if (account.Level != Sottoconto)
            return true;
        BalanceRow row{code, FourDecimalAmount::fromDouble(account.ClosingBalance), account.SortKey};
        if (account.Nature == BalanceSheetNature)
            statements.balanceSheet.push_back(std::move(row));
        else if (account.Nature == ProfitAndLossNature)
            statements.profitAndLoss.push_back(std::move(row));
        return true;
    }, Members);
    // Running out of accounts is the normal end of the scan; any other status means it broke off.
    if (status != ArchiveStatus::NotFound) {
        ArchiveCall(site::ReadChart, status);
        return std::nullopt;
    }
    return statements;
}

std::optional<BalanceStatements> GatherJournalBalance(const QString& fromYmd, const QString& toYmd, const QString& year)
{
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {  // reported by the open
        CloseJournalArchive();
        return std::nullopt;
    }
    RowList balanceSheet, profitAndLoss;
    // Added with zero so that both rows exist even without a line in the period. They need real
    // sort keys because this statement is sorted; the empty key passed later with customer and
    // supplier lines does not replace them.
    balanceSheet.add(CustomersConto, QStringLiteral("000010000500000"), FourDecimalAmount());
    balanceSheet.add(SuppliersConto, QStringLiteral("000020000600000"), FourDecimalAmount());

    QHash<QString, LineAccount> accounts;
    AccountRecord account;
    // Looks an account up once and remembers the answer. The reference points into the hash, so it
    // must be used before the next call, which may insert and move the entries.
    const auto lineAccount = [&](const QString& code) -> const LineAccount& {
        if (const auto known = accounts.constFind(code); known != accounts.cend())
            return *known;
        // The entry is inserted before the read, so an account that cannot be read is remembered
        // with no list: its later lines are skipped without a second report.
        LineAccount& found = accounts[code];
        QString indexKey, primaryKey;
        const std::int16_t status = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, account);
        if (status != ArchiveStatus::Ok) {
            ArchiveCall(site::LineAccount, status);
            return found;
        }
        if (account.Level == Customer) {
            found = {&balanceSheet, CustomersConto, QString()};
        } else if (account.Level == Supplier) {
            found = {&balanceSheet, SuppliersConto, QString()};
        } else if (account.Level == Sottoconto) {
            if (account.Nature == BalanceSheetNature)
                found = {&balanceSheet, code, account.SortKey};
            else if (account.Nature == ProfitAndLossNature)
                found = {&profitAndLoss, code, account.SortKey};
        }
        return found;
    };

    // The lines come in account order, not by date, so the scan cannot stop at the first date past
    // the period and has to test every line.
    const bool whole = ScanJournal(11, QString(), StartKey::Included, site::PositionJournal, site::ReadJournal,
                                   [&](const QString&, const JournalLineRecord& line) {
        // Dates written as yyyymmdd compare correctly as text: with a period ending 20240331, the
        // line of 20240401 is left out.
        const QString& date = line.RegistrationDate;
        if (date < fromYmd || date > toYmd || !date.startsWith(year))
            return true;
        const LineAccount& to = lineAccount(line.AccountCode);
        if (to.list)
            to.list->add(to.code, to.sortKey,
                         FourDecimalAmount::fromDouble(line.Debit) - FourDecimalAmount::fromDouble(line.Credit));
        return true;
    });
    // Closed before the result is looked at, so that a broken scan leaves the journal closed too.
    CloseJournalArchive();
    if (!whole)
        return std::nullopt;
    BalanceStatements statements{std::move(balanceSheet.rows), std::move(profitAndLoss.rows)};
    SortBalanceRows(statements.balanceSheet);
    SortBalanceRows(statements.profitAndLoss);
    return statements;
}

void SortBalanceRows(std::vector<BalanceRow>& rows)
{
    // Stability keeps rows without a key in the order gathered. Two such rows must compare as
    // equal, which the first test ensures by returning false: keys B, none, A come out as A, B,
    // none.
    std::stable_sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) {
        if (a.sortKey.isEmpty() || b.sortKey.isEmpty())
            return b.sortKey.isEmpty() && !a.sortKey.isEmpty();
        return a.sortKey < b.sortKey;
    });
}

// Rows of 300, -120 and -30 give a debit of 300, a credit of 150 and a result of 150. A zero row
// falls on the credit side and adds nothing.
BalanceTotals TotalBalanceRows(const std::vector<BalanceRow>& rows)
{
    BalanceTotals totals;
    for (const BalanceRow& row : rows) {
        if (row.amount > FourDecimalAmount())
            totals.debit += row.amount;
        else
            totals.credit -= row.amount;
    }
    return totals;
}
