#include "yearend/BalanceRebuild.h"

#include "accounts/ChartScan.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/money/Money.h"
#include "core/posting/AccountPosting.h"
#include "journal/JournalScan.h"

#include <QHash>

#include <map>
#include <utility>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 5401);
constexpr ArchiveCallSite PositionJournal = CallSite(Read, ArchiveDefs::JournalArchive, 5402);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 5403);
// The look-ups of a line's account, of its mastro and of its conto that found nothing.
constexpr ArchiveCallSite LineAccount = CallSite(Read, ArchiveDefs::AccountArchive, 5404);
constexpr ArchiveCallSite LineMastro = CallSite(Read, ArchiveDefs::AccountArchive, 5405);
constexpr ArchiveCallSite LineConto = CallSite(Read, ArchiveDefs::AccountArchive, 5406);
constexpr ArchiveCallSite ReadAccount = CallSite(Read, ArchiveDefs::AccountArchive, 5407);
constexpr ArchiveCallSite RewriteAccount = CallSite(Write, ArchiveDefs::AccountArchive, 5408);
constexpr ArchiveCallSite Commit = CallSite(Write, ArchiveDefs::AccountArchive, 5409);
constexpr ArchiveCallSite PostingLockRefused = CallSite(Read, ArchiveDefs::CounterArchive, 5410);
} // namespace site

// An account as the chart holds it, read once at the start of the rebuild.
struct ChartAccount {
    QString code;
    QString mastro;
    QString conto;
    double opening = 0;
    double debit = 0;
    double credit = 0;
    double closing = 0;
};

struct Totals {
    Money debit;
    Money credit;

    Totals& operator+=(const Totals& other)
    {
        debit += other.debit;
        credit += other.credit;
        return *this;
    }
};

// Everything one run of the work builds: it starts afresh when the unit runs again.
struct Run {
    std::vector<ChartAccount> chart;    // in the order of the codes
    QHash<QString, std::size_t> byCode;
    QHash<QString, Totals> lineTotals;  // of the lines counted, by their own account
    // Codes whose look-up found nothing, with where: each reported once.
    std::map<std::pair<QString, int>, ArchiveCallSite> missing;
    int rewritten = 0;
};

const QString OpeningEntry = QStringLiteral("ap");

// An opening entry pairs each account's line, carrying the opening balance the account holds
// already, with its counter-line: the pairs start at an even distance from the entry's first line,
// which numbers the entry, also when a line of it was deleted alone since.
bool counted(const QString& key, const JournalLineRecord& line)
{
    return line.EntryKind != OpeningEntry || (key.toLongLong() - line.EntryNumber.toLongLong()) % 2 != 0;
}

bool readChart(Run& run)
{
    // Parents, opening balance, progressives and closing balance: enough to tell what changes.
    static constexpr int Members[] = {6, 9, 10, 11, 12, 17};
    const std::int16_t status = ScanChart(0, QString(), [&](const QString& code, const AccountRecord& account) {
        run.byCode.insert(code, run.chart.size());
        run.chart.push_back({code, account.MastroCode, account.ContoCode, account.OpeningBalance, account.ProgressiveDebit,
                             account.ProgressiveCredit, account.ClosingBalance});
        return true;
    }, Members);
    return status == ArchiveStatus::NotFound || ArchiveCallOk(site::ReadChart, status);
}

bool readJournal(RebuildProgress& progress, Run& run)
{
    // Registration date, account, debit, credit, entry number and kind: all a line adds.
    static constexpr int Members[] = {1, 5, 6, 7, 8, 13};
    int read = 0;
    // Registration dates in order, from the first of the working year to its last, in one read:
    // the posting lock keeps every other writer away meanwhile, and the progress only repaints.
    return ScanJournalInOneRead(1, CurrentYear, site::PositionJournal, site::ReadJournal, [&](const QString& key, const JournalLineRecord& line) {
        if (!line.RegistrationDate.startsWith(CurrentYear))
            return false;
        progress.lineRead(++read);
        if (counted(key, line)) {
            Totals& totals = run.lineTotals[line.AccountCode];
            totals.debit += Money::fromDouble(line.Debit);
            totals.credit += Money::fromDouble(line.Credit);
        }
        return true;
    }, Members);
}

// Each account's lines reach the account, its mastro and its conto, as a posting does, or, when
// one of the three is not in the chart, no record at all.
QHash<QString, Totals> sumsByAccount(Run& run)
{
    QHash<QString, Totals> sums;
    for (auto it = run.lineTotals.cbegin(); it != run.lineTotals.cend(); ++it) {
        const QString& code = it.key();
        const auto found = run.byCode.constFind(code);
        if (found == run.byCode.cend()) {
            run.missing.emplace(std::pair{code, site::LineAccount.position}, site::LineAccount);
            continue;
        }
        const ChartAccount& account = run.chart[*found];
        QString reached[3] = {code};
        int count = 1;
        bool whole = true;
        const auto parent = [&](const QString& parentCode, const ArchiveCallSite& lookup) {
            if (!run.byCode.contains(parentCode)) {
                run.missing.emplace(std::pair{parentCode, lookup.position}, lookup);
                whole = false;
            } else {
                reached[count++] = parentCode;
            }
        };
        if (account.mastro != code)
            parent(account.mastro, site::LineMastro);
        if (account.conto != code && account.conto != account.mastro)
            parent(account.conto, site::LineConto);
        if (!whole)
            continue;
        for (int i = 0; i < count; ++i)
            sums[reached[i]] += it.value();
    }
    return sums;
}

// Under the account's record lock, read afresh: members 10 and 11 set, 12 computed, and those
// three rewritten in place, the rest of the record as it is stored.
bool rewrite(const QString& code, const Totals& totals)
{
    if (!ArchiveCallOk(site::ReadAccount, WaitForRecordLock(AccountArchive.Handle, code)))
        return false;
    QString indexKey, primaryKey;
    if (!ArchiveCallOk(site::ReadAccount,
                       VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read)))
        return false;
    AccountArchive.Read.ProgressiveDebit = totals.debit.toDouble();
    AccountArchive.Read.ProgressiveCredit = totals.credit.toDouble();
    ComputeAccountClosingBalance();
    static constexpr int Figures[] = {10, 11, 12};
    if (!ArchiveCallOk(site::RewriteAccount, VmxPutMembers(AccountArchive.Handle, code, AccountArchive.Read, Figures)))
        return false;
    LastArchiveStatus = VmxUnlock(AccountArchive.Handle, code);
    return true;
}

bool rebuild(RebuildProgress& progress, Run& run)
{
    run = {};
    if (!readChart(run) || !readJournal(progress, run))
        return false;
    const QHash<QString, Totals> sums = sumsByAccount(run);
    for (const ChartAccount& account : run.chart) {
        const Totals totals = sums.value(account.code);
        const Money closing = Money::fromDouble(account.opening) + totals.debit - totals.credit;
        if (account.debit == totals.debit.toDouble() && account.credit == totals.credit.toDouble()
            && account.closing == closing.toDouble())
            continue;
        if (!rewrite(account.code, totals))
            return false;
        ++run.rewritten;
    }
    return true;
}

} // namespace

RebuiltBalances RebuildAccountBalances(RebuildProgress& progress)
{
    RebuiltBalances result;
    // Kept open from one use to the next, as the posting engine keeps it.
    KeepArchiveOpen(ArchiveDefs::JournalArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return result;  // the open reported why
    Run run;
    {
        const PostingLock lock;
        if (!lock.acquired()) {
            ReportArchiveError(site::PostingLockRefused);
        } else {
            CounterRecord& counter = CounterArchive.Read;
            QString indexKey, primaryKey;
            LastArchiveStatus = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, counter);
            const float maximum = LastArchiveStatus == ArchiveStatus::Ok ? float(counter.Value) * 1.5f : 0.0f;
            if (maximum != 0)
                progress.setMaximum(maximum);
            result.done = RunUnitOfWork(site::Commit, [&] { return rebuild(progress, run); });
        }
    }
    if (!result.done)
        return result;
    result.accountsRewritten = run.rewritten;
    for (const auto& [missing, at] : run.missing) {
        result.missingAccounts.push_back(missing.first);
        // Inside the caller's unit a report would undo it: the caller has the codes.
        if (!VmxInWork()) {
            LastArchiveStatus = ArchiveStatus::NotFound;
            ReportArchiveError(at);
        }
    }
    return result;
}
