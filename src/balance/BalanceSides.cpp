/*
 * Turns the gathered rows of a statement into the lines of one side, and works out how that side
 * closes. A caller picks a side from the table for its source, walks the statement's rows through
 * it with one BalanceRowAccounts, and receives headings and rows through a callback, so the walk
 * does not depend on where the lines end up. The closing is computed apart from the walk, from the
 * statement's totals. Account reads go through the handle of AccountArchive, so the chart has to
 * be open before a walk starts.
 */
#include "balance/BalanceSides.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ChartAssets = CallSite(Read, ArchiveDefs::AccountArchive, 1031);
constexpr ArchiveCallSite ChartLiabilities = CallSite(Read, ArchiveDefs::AccountArchive, 1032);
constexpr ArchiveCallSite ChartCosts = CallSite(Read, ArchiveDefs::AccountArchive, 1033);
constexpr ArchiveCallSite ChartRevenues = CallSite(Read, ArchiveDefs::AccountArchive, 1035);
constexpr ArchiveCallSite JournalAssets = CallSite(Read, ArchiveDefs::AccountArchive, 1036);
constexpr ArchiveCallSite JournalLiabilities = CallSite(Read, ArchiveDefs::AccountArchive, 1038);
constexpr ArchiveCallSite JournalCosts = CallSite(Read, ArchiveDefs::AccountArchive, 1039);
constexpr ArchiveCallSite JournalRevenues = CallSite(Read, ArchiveDefs::AccountArchive, 1040);
} // namespace site

const QString Loss = QStringLiteral("Perdita d'esercizio");
const QString Profit = QStringLiteral("Utile d'esercizio");

} // namespace

// The pointer leads to a static table, built on the first call, so callers may keep it and must
// not free it. Both tables hold the sides in the same order, which callers rely on: the forecast
// balance chooses its titles by index.
const BalanceSide* BalanceSides(bool fromJournal)
{
    using enum BalanceStatement;
    static const BalanceSide chart[4] = {
        {BalanceSheet, true, QStringLiteral("A T T I V I T A'"), QStringLiteral("ATTIVITA'"), site::ChartAssets},
        {BalanceSheet, false, QStringLiteral("P A S S I V I T A'"), QStringLiteral("PASSIVITA' "), site::ChartLiabilities},
        {ProfitAndLoss, true, QStringLiteral("C O S T I"), QStringLiteral("COSTI"), site::ChartCosts},
        {ProfitAndLoss, false, QStringLiteral("R I C A V I"), QStringLiteral("RICAVI"), site::ChartRevenues},
    };
    static const BalanceSide journal[4] = {
        {BalanceSheet, true, QStringLiteral("A T T I V I T A'"), QStringLiteral("ATTIVITA'"), site::JournalAssets},
        {BalanceSheet, false, QStringLiteral("P A S S I V I T A'"), QStringLiteral("PASSIVITA'"), site::JournalLiabilities},
        {ProfitAndLoss, true, QStringLiteral("C O S T I"), QStringLiteral("COSTI"), site::JournalCosts},
        {ProfitAndLoss, false, QStringLiteral("R I C A V I"), QStringLiteral("RICAVI"), site::JournalRevenues},
    };
    return fromJournal ? journal : chart;
}

bool IsRollUpConto(const QString& conto)
{
    return conto == CustomersConto || conto == SuppliersConto || conto == AgentsConto;
}

// The name and conto are copied out of m_record because contoName reads into the same buffer and
// would overwrite them.
std::optional<BalanceRowAccounts::Account> BalanceRowAccounts::rowAccount(const QString& code, const ArchiveCallSite& site)
{
    QString indexKey, primaryKey;
    if (!ArchiveCallOk(site, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, m_record)))
        return std::nullopt;
    return Account{m_record.Name, m_record.ContoCode};
}

// Names are remembered per conto, so a conto that comes up again costs no second read. A failed
// read is remembered too, as an empty name, and is not retried during the run.
QString BalanceRowAccounts::contoName(const QString& conto)
{
    const auto found = m_contoNames.constFind(conto);
    if (found != m_contoNames.cend())
        return *found;
    QString indexKey, primaryKey;
    QString name;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, conto, indexKey, primaryKey, m_record) == ArchiveStatus::Ok)
        name = m_record.Name;
    m_contoNames.insert(conto, name);
    return name;
}

void WalkBalanceSide(const BalanceSide& side, const std::vector<BalanceRow>& rows, BalanceRowAccounts& accounts,
                     const std::function<void(const BalanceSideLine&)>& line, RollUpHeading rollUp)
{
    // Unset until a row's account has been read, which keeps "no conto yet" apart from a conto
    // whose code is empty.
    std::optional<QString> lastConto;
    for (const BalanceRow& row : rows) {
        // Amounts are debit-positive: -50 is skipped by the assets and listed by the liabilities
        // as 50. A zero balance appears on neither side, and skipped rows cause no account read
        // and do not change the current conto.
        if (!side.lists(row.amount))
            continue;
        // A row whose account cannot be read (reported) is listed without a name under the last conto.
        const std::optional<BalanceRowAccounts::Account> account = accounts.rowAccount(row.code, side.readSite);
        const bool first = !lastConto;
        if (account && (first || account->conto != *lastConto)) {
            lastConto = account->conto;
            // The conto counts as current even when its heading is withheld, so later rows under
            // it get none either. By default, customers' rows opening the assets go without a
            // heading, but the same rows after another conto are headed; with Never they have none
            // in both places.
            const bool headed = rollUp == RollUpHeading::Never
                                  ? !IsRollUpConto(account->conto)
                                  : !first || side.statement != BalanceStatement::BalanceSheet || !IsRollUpConto(account->conto);
            if (headed)
                line({true, accounts.contoName(account->conto), FourDecimalAmount(), QString()});
        }
        line({false, account ? account->name : QString(), side.shown(row.amount), row.code});
    }
}

// The side that falls short takes the result, so both sides reach the same total. With debit 100,
// credit 80 and result 20 on the balance sheet, the assets close at 100 without a result line, and
// the liabilities show a profit of 20 and also close at 100. A result of zero gives neither side a
// result line.
BalanceSideEnd SideEnd(const BalanceSide& side, const BalanceTotals& totals)
{
    const FourDecimalAmount result = totals.result();  // positive: a profit on the balance sheet
    const bool balanceSheet = side.statement == BalanceStatement::BalanceSheet;
    const FourDecimalAmount zero;
    if (side.debit) {
        if (result >= zero)
            return {std::nullopt, QString(), totals.debit};
        return {-result, balanceSheet ? Loss : Profit, totals.credit};
    }
    if (result > zero)
        return {result, balanceSheet ? Profit : Loss, totals.debit};
    return {std::nullopt, QString(), totals.credit};
}
