/*
 * Creates the accounting year that follows the chosen one. It first shuts out other copies of the
 * program, then reads into memory what the new year takes over, and last creates the year's
 * archives one by one and fills those that need first records. `Carried` is the link between
 * reading and writing: it is complete before the first archive is made. The outcome becomes
 * Created only when both stages succeed.
 */
#include "yearend/NewYear.h"

#include "accounts/ChartScan.h"
#include "company/CompanyArchivesCreation.h"
#include "company/WholeCompanyCreation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/CreationGuard.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/UnitOfWork.h"
#include "yearend/CarriedBalance.h"
#include "yearend/NewYearCounters.h"
#include "yearend/OtherYear.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite LocksRefused = CallSite(Read, ArchiveDefs::CounterArchive, 5501);
constexpr ArchiveCallSite ReadStatus = CallSite(Read, ArchiveDefs::YearStatusArchive, 5502);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 5503);
constexpr ArchiveCallSite ReadChart = CallSite(Read, ArchiveDefs::AccountArchive, 5504);
constexpr ArchiveCallSite ReadFrequent = CallSite(Read, ArchiveDefs::FrequentAccountsArchive, 5505);
constexpr ArchiveCallSite OpenFrequent = CallSite(Open, ArchiveDefs::FrequentAccountsArchive, 5506);
constexpr ArchiveCallSite CloseFrequent = CallSite(Close, ArchiveDefs::FrequentAccountsArchive, 5507);
} // namespace site

// Where each new archive's creation, open, first record, close and commit are reported.
struct NewArchive {
    const ArchiveDefinition& archive;
    int created;
    int opened = 0;  // 0: made empty
};

// In the order they are made.
const NewArchive newArchives[] = {
    {ArchiveDefs::YearStatusArchive, 5510, 5511},   {ArchiveDefs::AccountArchive, 5512, 5513},
    {ArchiveDefs::SalesVatRegister, 5514},          {ArchiveDefs::PurchaseVatRegister, 5515},
    {ArchiveDefs::ReceiptsVatRegister, 5516},       {ArchiveDefs::EntryRowArchive, 5517},
    {ArchiveDefs::JournalArchive, 5518},            {ArchiveDefs::VatBalanceArchive, 5600, 5601},
    {ArchiveDefs::CustomerRemittanceSchedule, 5602}, {ArchiveDefs::CustomerBankReceiptSchedule, 5603},
    {ArchiveDefs::SupplierSchedule, 5604},          {ArchiveDefs::FrequentAccountsArchive, 5605, 5606},
    {ArchiveDefs::WithholdingTaxArchive, 5607},     {ArchiveDefs::BudgetArchive, 5608},
    {ArchiveDefs::CounterArchive, 5519, 5609},
};
// The positions after `opened`: the records written, the close, the commit.
constexpr int WrittenAfterOpen = 20, ClosedAfterOpen = 40, CommittedAfterOpen = 60;

// What the new year receives from the chosen one, read under the locks.
struct Carried {
    // These are already the new year's records, with balances carried and progressives cleared,
    // not copies of the chosen year's.
    std::vector<std::pair<QString, AccountRecord>> chart;
    std::vector<std::pair<QString, double>> frequent;
    QHash<QString, std::int32_t> counters;  // those that do not start at 0
};

// Works out one counter's first value in the new year and files it under the counter's name. A
// value of 4200 becomes 5200 for Plus1000, 4400 for Plus200 and stays 4200 for another kind; the
// caller leaves out those that start at zero. A failed read is reported one position below the
// counter's own, which belongs to the later write.
bool readCounter(const NewYearCounter& counter, Carried& carried)
{
    const QString name = QString::fromLatin1(counter.name);
    CounterRecord read;
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, read);
    // Held in 64 bits so that the additions below cannot overflow a 32-bit counter.
    std::int64_t value = read.Value;
    if (counter.start == CounterStart::Plus1000) {
        // A counter the year lacks counts as 0; only a failed read stops the creation.
        if (status == ArchiveStatus::NotFound)
            value = 0;
        else if (!ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, counter.position - 1), status))
            return false;
        value += 1000;
    } else {
        // NotFound is not excepted here as it is above: these counters must exist in the chosen
        // year.
        if (!ArchiveCallOk(CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, counter.position - 1), status))
            return false;
        if (counter.start == CounterStart::Plus200)
            value += 200;
    }
    // Values past the 32-bit limit stop at it: 2147483600 plus 200 is stored as 2147483647.
    carried.counters.insert(name, std::int32_t(std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max())));
    return true;
}

// The chart as the new year holds it: balances carried, progressives and the year's work cleared.
AccountRecord carriedAccount(const QString& code, const AccountRecord& account, const ClosingEntryShares& shares)
{
    // Starting from a full copy, every member not named below passes to the new year unchanged.
    AccountRecord carried = account;
    const bool incomeStatement = account.Nature == QLatin1String("e");
    // Accounts of nature "e" start again from zero; all others carry their balance. After the
    // closing entry, a closing balance of 0 with a share of -1500 opens at 1500. Without that
    // entry `shares` is empty and the closing balance passes on as it is.
    carried.OpeningBalance =
        incomeStatement ? 0 : FourDecimalToDouble(CarriedClosingBalance(code, account.ClosingBalance, shares));
    carried.ProgressiveDebit = 0;
    carried.ProgressiveCredit = 0;
    // With no lines yet, opening plus debit minus credit is just the opening balance.
    carried.ClosingBalance = carried.OpeningBalance;
    carried.Reserved36 = 0;
    carried.Reserved44 = 0;
    // Taken from `account`, because the copy's own Reserved44 has just been set to zero.
    carried.Reserved45 = account.Reserved44;
    carried.Reserved60[0].clear();
    carried.Reserved61[0].clear();
    carried.Reserved62[0].clear();
    return carried;
}

bool readChosenYear(Carried& carried)
{
    YearStatusRecord status;
    if (!ReadYearStatus(YearStatusArchive.Handle, status, site::ReadStatus))
        return false;
    // The closing entry's shares can be spread only when the parents of all accounts are known,
    // and the carried balances need those shares. So the chart is first kept as read and converted
    // after the journal.
    QHash<QString, AccountParents> parents;
    std::vector<std::pair<QString, AccountRecord>> chart;
    const std::int16_t scanned = ScanChart(0, QString(), [&](const QString& code, const AccountRecord& account) {
        chart.emplace_back(code, account);
        parents.insert(code, {account.MastroCode, account.ContoCode});
        return true;
    });
    if (scanned != ArchiveStatus::NotFound && !ArchiveCallOk(site::ReadChart, scanned))
        return false;
    ClosingEntryShares shares;
    // The journal is read whole only when the closing entry is marked as made; otherwise there is
    // nothing to leave out.
    if (status.BalanceAccountsClosed == YearStepDone) {
        KeepArchiveOpen(ArchiveDefs::JournalArchive);
        // Opening gives its result through the shared LastArchiveStatus, so it must be tested
        // before another archive call can change it.
        if (LastArchiveStatus != ArchiveStatus::Ok
            || !ReadClosingEntryShares(JournalArchive.Handle, parents, shares, site::ReadJournal))
            return false;
    }
    for (const auto& [code, account] : chart)
        carried.chart.emplace_back(code, carriedAccount(code, account, shares));
    // Counters starting at zero are not read; they get their 0 when the new archive is filled.
    for (const NewYearCounter& counter : NewYearCounters()) {
        if (counter.start != CounterStart::Zero && !readCounter(counter, carried))
            return false;
    }
    // A list that cannot be opened is reported, and the new list starts empty.
    OpenArchive(ArchiveDefs::FrequentAccountsArchive, site::OpenFrequent.position);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return true;
    const std::int16_t listed = VmxScan(FrequentAccountsArchive.Handle, 0, QString(), FrequentAccountsArchive.Read,
                                        [&](const QString& code) {
        carried.frequent.emplace_back(code, FrequentAccountsArchive.Read.useCount);
        return true;
    });
    // The result is kept until after the close, so that the list is closed also when reading it
    // failed.
    const bool read = listed == ArchiveStatus::NotFound || ArchiveCallOk(site::ReadFrequent, listed);
    CloseArchive(ArchiveDefs::FrequentAccountsArchive, site::CloseFrequent.position);
    return read;
}

// Writes the records of one new archive in one unit of work: nothing half filled stays behind.
template <class Writing>
bool fill(const QString& name, const NewArchive& made, Writing write)
{
    using namespace ArchiveOperation;
    ArchiveHandle handle = 0;
    if (!ArchiveCallOk(CallSite(Open, made.archive, made.opened), VmxOpen(name, 0, 3, handle)))
        return false;
    // The other positions follow from `opened`: the chart, opened at 5513, reports its writes at
    // 5533, its close at 5553 and its commit at 5573.
    const ArchiveCallSite written = CallSite(Write, made.archive, made.opened + WrittenAfterOpen);
    const bool done = RunUnitOfWork(CallSite(Write, made.archive, made.opened + CommittedAfterOpen),
                                    [&] { return write(handle, written); });
    // The close stands before `done` in the condition because && would skip it after a failed
    // write and leave the archive open.
    return ArchiveCallOk(CallSite(Close, made.archive, made.opened + ClosedAfterOpen), VmxClose(handle)) && done;
}

// Chooses the first records by the address of the archive's definition, so `made.archive` must
// refer to the shared definition itself; a copy would match no branch. An archive newly given an
// `opened` position needs a branch here too, or it stays empty.
bool fillArchive(const QString& name, const NewArchive& made, const Carried& carried)
{
    const ArchiveDefinition* archive = &made.archive;
    const QString first = QStringLiteral("1");
    if (archive == &ArchiveDefs::YearStatusArchive)
        return fill(name, made, [&](ArchiveHandle h, const ArchiveCallSite& at) {
            return ArchiveCallOk(at, VmxPut(h, first, YearStatusRecord{}, WriteMode::Write));
        });
    if (archive == &ArchiveDefs::VatBalanceArchive)
        return fill(name, made, [&](ArchiveHandle h, const ArchiveCallSite& at) {
            return ArchiveCallOk(at, VmxPut(h, first, VatBalanceRecord{}, WriteMode::Write));
        });
    if (archive == &ArchiveDefs::AccountArchive)
        return fill(name, made, [&](ArchiveHandle h, const ArchiveCallSite& at) {
            for (const auto& [code, account] : carried.chart) {
                if (!ArchiveCallOk(at, VmxPut(h, code, account, WriteMode::Insert)))
                    return false;
            }
            return true;
        });
    if (archive == &ArchiveDefs::FrequentAccountsArchive)
        return fill(name, made, [&](ArchiveHandle h, const ArchiveCallSite& at) {
            FrequentAccountRecord entry;
            for (const auto& [code, count] : carried.frequent) {
                entry.useCount = count;
                if (!ArchiveCallOk(at, VmxPut(h, code, entry, WriteMode::Insert)))
                    return false;
            }
            return true;
        });
    if (archive == &ArchiveDefs::CounterArchive)
        return fill(name, made, [&](ArchiveHandle h, const ArchiveCallSite&) {
            CounterRecord counter;
            for (const NewYearCounter& start : NewYearCounters()) {
                const QString key = QString::fromLatin1(start.name);
                // A counter missing from the carried ones is one that starts at zero, hence the
                // default.
                counter.Value = carried.counters.value(key, 0);
                // Each counter is written at its own position, which is why this branch does not
                // use the call site it is given.
                if (!ArchiveCallOk(CallSite(ArchiveOperation::Write, ArchiveDefs::CounterArchive, start.position),
                                   VmxPut(h, key, counter, WriteMode::Write)))
                    return false;
            }
            return true;
        });
    return true;
}

// Makes the archives in table order inside the folder it is given and stops at the first failure,
// returning false to its caller without removing what it has made. `built` runs once for each
// archive finished, after its records are in, so a full run calls it 15 times.
bool buildYear(const QString& folder, const QString& year, const Carried& carried, const std::function<void()>& built)
{
    for (const NewArchive& made : newArchives) {
        const QString name = ArchiveNameIn(folder, made.archive, CompanyCode, year);
        // An archive must be created before it can be opened and filled; those whose `opened` is 0
        // are left empty.
        if (!ArchiveCallOk(CallSite(ArchiveOperation::Create, made.archive, made.created), CreateArchive(name, made.archive))
            || (made.opened != 0 && !fillArchive(name, made, carried)))
            return false;
        built();
    }
    return true;
}

// The first archive of the year found in place, or an empty text.
QString archiveInTheWay(const QString& year)
{
    // Looks for files one by one, since a single archive may lie there although the year does not
    // count as existing. The name is returned without its folder.
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        const QString name = ArchiveFullName(archive, CompanyCode, year);
        if (archive_files::exists(name))
            return QFileInfo(name).fileName();
    }
    return {};
}

} // namespace

NewYearResult CreateFollowingYear(const std::function<void()>& step)
{
    const NotSavedOnRefusal notSaved(QStringLiteral("Il nuovo anno contabile non è stato creato"));
    NewYearResult result;
    const QString year = FollowingYear();
    // A first check before any lock is taken, so that an existing year ends the call at once. It
    // is repeated under the guard, where the answer can no longer be overtaken by another copy's
    // creation.
    if (YearExists(year)) {
        result.outcome = NewYearOutcome::YearExists;
        return result;
    }
    // No copy posts, and no account is made, from the reading of the chosen year until the new
    // one is in place. The creation guard comes after the counters: a posting may create a
    // missing archive under it while it holds "mc".
    const PostingLock posting;
    // Each lock is tried only if the one before it was obtained, so a refusal leaves the later
    // ones untouched.
    const bool locked = posting.acquired() && LockCounter(QStringLiteral("conto")) && LockCounter(QStringLiteral("ba"));
    if (!locked) {
        ReportArchiveError(site::LocksRefused);
        // "ba" comes last in the chain and was not obtained on this path, so it needs no release.
        UnlockCounter(QStringLiteral("conto"));
        return result;
    }
    {
        // The guard lives only inside this block and so ends before the counters are unlocked, in
        // the reverse of the order taken.
        CreationGuard guard;
        // Done before the two checks below, so that they look at what is left after the clean-up.
        CleanUpInterruptedCreations();
        if (YearExists(year)) {  // another copy made it meanwhile
            result.outcome = NewYearOutcome::YearExists;
        } else if (const QString inTheWay = archiveInTheWay(year); !inTheWay.isEmpty()) {
            // Nothing has been read or created at this point; the caller gets the name of the file
            // found.
            result.outcome = NewYearOutcome::ArchivesInTheWay;
            result.archiveInTheWay = inTheWay;
        } else {
            Carried carried;
            const auto built = [&] {
                // The caller may pass no function, and calling an empty std::function throws.
                if (step)
                    step();
            };
            // The reading comes first in the condition: if it fails, the creation is not started
            // and the outcome stays as it was.
            if (readChosenYear(carried)
                && CreateYearArchives(CompanyCode, year, [&](const QString& folder, const std::function<void()>& done) {
                       return buildYear(folder, year, carried, done);
                   }, built))
                result.outcome = NewYearOutcome::Created;
        }
    }
    // Reached with every outcome once the locks are held, so both counters are released after a
    // failure too.
    UnlockCounter(QStringLiteral("ba"));
    UnlockCounter(QStringLiteral("conto"));
    return result;
}
