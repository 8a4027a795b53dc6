/*
 * Recomputes opening balances in the chosen year's chart from the chart, journal and year status
 * of the year before. After both posting locks are held, one unit of work reads the previous data
 * into memory, works out what each balance-sheet account carries over and rewrites the matching
 * account. Reads of the old year use separate handles, while each rewrite passes through the
 * program-wide account buffers, so accounts are handled strictly one at a time. An account absent
 * from the chosen year is listed by name and does not stop the rest.
 */
#include "yearend/OpeningBalances.h"

#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/counters/PostingLock.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/posting/AccountPosting.h"
#include "yearend/CarriedBalance.h"
#include "yearend/OtherYear.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 5620);
constexpr ArchiveCallSite OpenPreviousChart = CallSite(Open, ArchiveDefs::AccountArchive, 5621);
constexpr ArchiveCallSite OpenPreviousCounters = CallSite(Open, ArchiveDefs::CounterArchive, 5622);
constexpr ArchiveCallSite OpenPreviousStatus = CallSite(Open, ArchiveDefs::YearStatusArchive, 5623);
constexpr ArchiveCallSite OpenPreviousJournal = CallSite(Open, ArchiveDefs::JournalArchive, 5624);
constexpr ArchiveCallSite LocksRefused = CallSite(Read, ArchiveDefs::CounterArchive, 5625);
constexpr ArchiveCallSite ReadPreviousStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 5626);
constexpr ArchiveCallSite ReadPreviousChart = CallSite(Read, ArchiveDefs::AccountArchive, 5627);
constexpr ArchiveCallSite ReadPreviousJournal = CallSite(Read, ArchiveDefs::JournalArchive, 5628);
constexpr ArchiveCallSite ReadAccount = CallSite(Read, ArchiveDefs::AccountArchive, 5629);
constexpr ArchiveCallSite RewriteAccount = CallSite(Write, ArchiveDefs::AccountArchive, 5630);
constexpr ArchiveCallSite Commit = CallSite(Write, ArchiveDefs::AccountArchive, 5631);
} // namespace site

struct BalanceSheetAccount {
    QString code;
    QString name;
    double closing = 0;
};

// The previous year's balance-sheet accounts in the order of their names, and every account's parents.
bool readPreviousChart(ArchiveHandle chart, std::vector<BalanceSheetAccount>& accounts,
                       QHash<QString, AccountParents>& parents)
{
    // One member for each field the callback uses: name, the two parent codes, nature and closing
    // balance.
    static constexpr int Members[] = {1, 6, 8, 12, 17};
    AccountRecord account;
    // Index 1 gives the order of names, and the list of missing accounts later inherits that
    // order.
    const std::int16_t status = VmxScan(chart, 1, QString(), account, [&](const QString& code) {
        // Parents are kept for accounts of every nature, before the filter below, because the
        // closing-entry shares are read from journal lines with this map.
        parents.insert(code, {account.MastroCode, account.ContoCode});
        if (account.Nature == QLatin1String("p"))
            accounts.push_back({code, account.Name, account.ClosingBalance});
        return true;
    }, Members);
    return status == ArchiveStatus::NotFound || ArchiveCallOk(site::ReadPreviousChart, status);
}

// Under the account's record lock, read afresh: the opening balance set, the closing balance worked out.
// False when the account failed; `missing` when it is not in the chart.
bool setOpeningBalance(const QString& code, double opening, bool& missing)
{
    missing = false;
    // The lock comes before the read. A balance read first could be changed by another copy before
    // the lock was granted, and the rewrite would then undo that change.
    if (!ArchiveCallOk(site::ReadAccount, WaitForRecordLock(AccountArchive.Handle, code)))
        return false;
    QString indexKey, primaryKey;
    const std::int16_t read = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read);
    // An account missing from the chart is a result, not a failure: its lock is released, nothing
    // is written and the caller goes on.
    if (read == ArchiveStatus::NotFound) {
        missing = true;
        LastArchiveStatus = VmxUnlock(AccountArchive.Handle, code);
        return true;
    }
    if (!ArchiveCallOk(site::ReadAccount, read))
        return false;
    // The new opening must be in place before the closing is computed. With an opening of 100,
    // debits of 50 and credits of 30 the closing becomes 120.
    AccountArchive.Read.OpeningBalance = opening;
    ComputeAccountClosingBalance();
    CopyAccountRecordForWrite();
    if (!ArchiveCallOk(site::RewriteAccount, VmxPut(AccountArchive.Handle, code, AccountArchive.Write, WriteMode::Replace)))
        return false;
    LastArchiveStatus = VmxUnlock(AccountArchive.Handle, code);
    return true;
}

} // namespace

OpeningBalancesResult TakeOpeningBalancesFromPreviousYear()
{
    using enum OpeningBalancesOutcome;
    // The result starts as Failed, so the early returns below need to set an outcome only when it
    // is a different one.
    OpeningBalancesResult result;
    const QString previous = PreviousYear();
    if (!YearExists(previous)) {
        result.outcome = NoPreviousYear;
        return result;
    }
    OtherYearArchive status(ArchiveDefs::YearStatusArchive, previous);
    OtherYearArchive chart(ArchiveDefs::AccountArchive, previous);
    // Declared before the posting lock that works on this handle, so on return the lock is
    // destroyed first and the archive closed after it.
    OtherYearArchive counters(ArchiveDefs::CounterArchive, previous);
    OtherYearArchive journal(ArchiveDefs::JournalArchive, previous);
    if (!status.open(site::OpenPreviousStatus) || !chart.open(site::OpenPreviousChart)
        || !counters.open(site::OpenPreviousCounters) || !journal.open(site::OpenPreviousJournal))
        return result;

    // The older year's postings are held first, then the chosen year's.
    const PostingLock previousPosting(QString(), counters.handle());
    if (!previousPosting.acquired()) {
        ReportArchiveError(site::LocksRefused);
        return result;
    }
    const PostingLock posting;
    if (!posting.acquired()) {
        ReportArchiveError(site::LocksRefused);
        return result;
    }
    bool refused = false;
    const bool done = RunUnitOfWork(site::Commit, [&] {
        // Both the flag and the list are reset on entry, so a repeated run of the body would not
        // list an account twice.
        refused = false;
        result.missingAccounts.clear();
        YearStatusRecord chosen, old;
        if (!ReadYearStatus(YearStatusArchive.Handle, chosen, site::ReadStatus))
            return false;
        // Tested inside the unit with posting held off, so the opening entry cannot be posted
        // between this test and the rewrites.
        if (chosen.OpeningEntryMade == YearStepDone) {
            refused = true;
            return false;
        }
        std::vector<BalanceSheetAccount> accounts;
        QHash<QString, AccountParents> parents;
        ClosingEntryShares shares;
        // The journal is searched for closing-entry shares only when the old year is marked as
        // closed; otherwise the shares stay empty. This read needs the parents filled by the chart
        // scan before it.
        if (!ReadYearStatus(status.handle(), old, site::ReadPreviousStatus)
            || !readPreviousChart(chart.handle(), accounts, parents)
            || (old.BalanceAccountsClosed == YearStepDone
                && !ReadClosingEntryShares(journal.handle(), parents, shares, site::ReadPreviousJournal)))
            return false;
        for (const BalanceSheetAccount& account : accounts) {
            bool missing = false;
            const double opening = FourDecimalToDouble(CarriedClosingBalance(account.code, account.closing, shares));
            if (!setOpeningBalance(account.code, opening, missing))
                return false;
            if (missing)
                result.missingAccounts.push_back(account.name);
        }
        return true;
    });
    result.outcome = done ? Updated : refused ? OpeningEntryPosted : Failed;
    // After a failure no balance was changed, so names gathered on the way would mislead the user.
    if (!done)
        result.missingAccounts.clear();
    return result;
}
