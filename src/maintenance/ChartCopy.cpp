/*
 * Copies the current chart of accounts, without its balances, into a year of another company, and
 * separately replaces that company's custom balance schemes with the current ones. The chart's
 * source is read through the program's shared handles, AccountArchive and CounterArchive, which
 * must be open already; the target's archives are opened and closed here. CopyChartToCompany locks
 * the target's "conto" counter, copyUnderLock checks it and gathers the accounts, and writeChart
 * inserts them and raises the counter in one unit of work. In both copies the source is read to
 * its end into memory before the target is changed, so a failed read leaves the target's records
 * untouched.
 */
#include "maintenance/ChartCopy.h"

#include "accounts/ContoCounter.h"
#include "company/CompanyChoice.h"
#include "company/CompanyCodes.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

namespace site {
using namespace ArchiveOperation;
// Each site pairs an operation with an archive and a number, and goes along with the status when a
// call is reported. Reads of "conto" have three sites, one for each step, while ReadSchemes and
// CloseSchemes serve both the source and the target.
constexpr ArchiveCallSite OpenCounters = CallSite(Open, ArchiveDefs::CounterArchive, 959);
constexpr ArchiveCallSite ReadTargetConto = CallSite(Read, ArchiveDefs::CounterArchive, 960);
constexpr ArchiveCallSite CloseRefusedCounters = CallSite(Close, ArchiveDefs::CounterArchive, 961);
constexpr ArchiveCallSite OpenChart = CallSite(Open, ArchiveDefs::AccountArchive, 962);
constexpr ArchiveCallSite CloseChart = CallSite(Close, ArchiveDefs::AccountArchive, 963);
constexpr ArchiveCallSite ReadSourceConto = CallSite(Read, ArchiveDefs::CounterArchive, 964);
constexpr ArchiveCallSite ReadTargetContoToRewrite = CallSite(Read, ArchiveDefs::CounterArchive, 965);
constexpr ArchiveCallSite WriteTargetConto = CallSite(Write, ArchiveDefs::CounterArchive, 966);
constexpr ArchiveCallSite CloseCounters = CallSite(Close, ArchiveDefs::CounterArchive, 967);
constexpr ArchiveCallSite InsertAccount = CallSite(Write, ArchiveDefs::AccountArchive, 968);
constexpr ArchiveCallSite CommitChart = CallSite(Write, ArchiveDefs::AccountArchive, 969);
constexpr ArchiveCallSite ReadSourceChart = CallSite(Read, ArchiveDefs::AccountArchive, 970);
constexpr ArchiveCallSite OpenSourceSchemes = CallSite(Open, ArchiveDefs::CustomBalanceSchemeArchive, 971);
constexpr ArchiveCallSite CreateTargetSchemes = CallSite(Create, ArchiveDefs::CustomBalanceSchemeArchive, 972);
constexpr ArchiveCallSite OpenTargetSchemes = CallSite(Open, ArchiveDefs::CustomBalanceSchemeArchive, 973);
constexpr ArchiveCallSite ReadSchemes = CallSite(Read, ArchiveDefs::CustomBalanceSchemeArchive, 974);
constexpr ArchiveCallSite DeleteScheme = CallSite(Delete, ArchiveDefs::CustomBalanceSchemeArchive, 975);
constexpr ArchiveCallSite WriteScheme = CallSite(Write, ArchiveDefs::CustomBalanceSchemeArchive, 976);
constexpr ArchiveCallSite CommitSchemes = CallSite(Write, ArchiveDefs::CustomBalanceSchemeArchive, 977);
constexpr ArchiveCallSite CloseSchemes = CallSite(Close, ArchiveDefs::CustomBalanceSchemeArchive, 978);
} // namespace site

// The highest "conto" of a year that holds only the fixed accounts.
constexpr std::int32_t FixedAccountsEnd = 50;

const QString Refused = QStringLiteral("Errore");

// A company code and year that name archives of an existing year (both become part of file names).
bool yearExists(const ChartCopyChoice& choice)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    // The order counts: YearArchivesExist is asked only once both parts have the right form, so no
    // other text gets into a file name.
    return IsCompanyCode(choice.targetCode) && fourDigits.match(choice.year).hasMatch()
        && YearArchivesExist(choice.targetCode, choice.year);
}

bool copied(const AccountRecord& account, const ChartCopyChoice& choice)
{
    // Levels "m", "cc" and "s" are copied whatever the choice; "c" and "f" only when customers or
    // suppliers are asked for. An account of another level is left out.
    const QString& type = account.Level;
    return type == QLatin1String("m") || type == QLatin1String("cc") || type == QLatin1String("s")
        || (type == QLatin1String("c") && choice.customers) || (type == QLatin1String("f") && choice.suppliers);
}

using CopiedAccount = std::pair<QString, AccountRecord>;

// The accounts of the current chart to copy, in name order, with their balances cleared; nothing
// when the chart cannot be read to its end (reported).
std::optional<std::vector<CopiedAccount>> accountsToCopy(const ChartCopyChoice& choice)
{
    std::vector<CopiedAccount> accounts;
    AccountRecord account;
    const std::int16_t status = VmxScan(AccountArchive.Handle, 1, QString(), account, [&](const QString& code) {
        if (!copied(account, choice))
            return true;
        // The scan reads each row into the same `account`, so the clearing is done on a copy.
        AccountRecord cleared = account;
        cleared.OpeningBalance = 0;
        cleared.ProgressiveDebit = 0;
        cleared.ProgressiveCredit = 0;
        cleared.ClosingBalance = 0;
        cleared.Reserved36 = 0;
        cleared.Reserved37.clear();
        cleared.Reserved44 = 0;
        cleared.Reserved45 = 0;
        accounts.emplace_back(code, std::move(cleared));
        return true;
    });
    // NotFound is how a scan that ran past the last row ends, so an empty chart gives an empty
    // list, not a failure. With another status the rows gathered so far are dropped, since part of
    // a chart must not be copied.
    if (status == ArchiveStatus::NotFound)
        return accounts;
    ArchiveCall(site::ReadSourceChart, status);
    return std::nullopt;
}

// Reads the "conto" counter of the archive open on `counters`, the target's or the current
// company's; nothing when the read fails, which is reported under `site`.
std::optional<std::int32_t> readConto(ArchiveHandle counters, const ArchiveCallSite& site)
{
    QString indexKey, primaryKey;
    CounterRecord counter;
    if (!ArchiveCallOk(site, VmxGet(counters, 0, ReadMode::Equal, ContoCounter, indexKey, primaryKey, counter)))
        return std::nullopt;
    return counter.Value;
}

// The inserts and the counter's rewrite, as one unit of work; the caller holds the counter's lock.
bool writeChart(ArchiveHandle chart, ArchiveHandle counters, const std::vector<CopiedAccount>& accounts, std::int32_t sourceConto)
{
    // The counter must end at or above every code now in use. With a source counter of 120 and a
    // highest copied code of 131, `highest` is 131; a code that is not a number converts to 0 and
    // changes nothing.
    std::int32_t highest = sourceConto;
    for (const CopiedAccount& account : accounts)
        highest = std::max(highest, account.first.toInt());
    return RunUnitOfWork(site::CommitChart, [&] {
        for (const auto& [code, account] : accounts) {
            const std::int16_t status = VmxPut(chart, code, account, WriteMode::Insert);
            // A code the target holds already keeps the target's own account.
            if (status != ArchiveStatus::Ok && status != ArchiveStatus::KeyExists) {
                ArchiveCall(site::InsertAccount, status);
                return false;
            }
        }
        // The record is read again and only its Value changed, so whatever else it carries is
        // written back as it was.
        QString indexKey, primaryKey;
        CounterRecord counter;
        if (!ArchiveCallOk(site::ReadTargetContoToRewrite,
                           VmxGet(counters, 0, ReadMode::Equal, ContoCounter, indexKey, primaryKey, counter)))
            return false;
        // The counter is never lowered: a target at 50 stays at 50 when `highest` is 45, and goes
        // to 131 when it is 131.
        counter.Value = std::max(counter.Value, highest);
        return ArchiveCallOk(site::WriteTargetConto, VmxPut(counters, ContoCounter, counter, WriteMode::Replace));
    });
}

// The part of the copy that runs with the target's counters open and its "conto" locked.
ChartCopyOutcome copyUnderLock(const ChartCopyChoice& choice, ArchiveHandle counters, const std::function<void()>& copying)
{
    const std::optional<std::int32_t> targetConto = readConto(counters, site::ReadTargetConto);
    if (!targetConto)
        return ChartCopyOutcome::Failed;
    // A counter of exactly 50 still passes, 51 is refused. The refusal is only returned here,
    // because the lock is still held; CopyChartToCompany shows the message.
    if (*targetConto > FixedAccountsEnd)
        return ChartCopyOutcome::TargetHasAccounts;
    // Called only once the target has passed its check, so a refused copy never announces itself;
    // an empty function is allowed.
    if (copying)
        copying();
    ArchiveHandle chart = 0;
    if (!ArchiveCallOk(site::OpenChart, VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, choice.targetCode, choice.year), 0, 3, chart)))
        return ChartCopyOutcome::Failed;
    bool written = false;
    if (const std::optional<std::vector<CopiedAccount>> accounts = accountsToCopy(choice)) {
        // Read after the chart, so that every account copied lies at or below it.
        if (const std::optional<std::int32_t> sourceConto = readConto(CounterArchive.Handle, site::ReadSourceConto))
            written = writeChart(chart, counters, *accounts, *sourceConto);
    }
    // The close stands left of the && so that it runs even when nothing was written; a close that
    // fails turns a written copy into Failed.
    written = ArchiveCallOk(site::CloseChart, VmxClose(chart)) && written;
    return written ? ChartCopyOutcome::Copied : ChartCopyOutcome::Failed;
}

// The records of the archive open on `handle`, in key order; nothing when a read fails (reported).
std::optional<std::vector<std::pair<QString, CustomBalanceSchemeRecord>>> schemeRows(ArchiveHandle handle)
{
    // The rows are collected first and changed by the caller afterwards, so no archive is altered
    // while it is being scanned. As in accountsToCopy, NotFound marks the normal end, and an
    // archive without rows gives an empty list.
    std::vector<std::pair<QString, CustomBalanceSchemeRecord>> rows;
    CustomBalanceSchemeRecord row;
    const std::int16_t status = VmxScan(handle, 0, QString(), row, [&](const QString& key) {
        rows.emplace_back(key, row);
        return true;
    });
    if (status == ArchiveStatus::NotFound)
        return rows;
    ArchiveCall(site::ReadSchemes, status);
    return std::nullopt;
}

} // namespace

ChartCopyOutcome CopyChartToCompany(const ChartCopyChoice& choice, const std::function<void()>& copying)
{
    if (!yearExists(choice)) {
        Beep();
        ShowMessage(QStringLiteral("Archivi non presenti"), MessageStyle::Exclamation, Refused);
        return ChartCopyOutcome::YearMissing;
    }
    ArchiveHandle counters = 0;
    // When the chart was not asked for, counters that do not open spoil nothing, and the answer is
    // still Copied.
    if (!ArchiveCallOk(site::OpenCounters,
                       VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive, choice.targetCode, choice.year), 0, 3, counters)))
        return choice.chart ? ChartCopyOutcome::Failed : ChartCopyOutcome::Copied;
    ChartCopyOutcome outcome = ChartCopyOutcome::Copied;
    if (choice.chart) {
        // Held from the check of "conto" to its rewrite: an account numbered meanwhile by another
        // copy of the program would take a code the copy gives away.
        if (LockCounter(ContoCounter, counters)) {
            // copyUnderLock closes the chart it opened but leaves the counters open: the lock is
            // let go through that same handle, and only then is it closed.
            outcome = copyUnderLock(choice, counters, copying);
            UnlockCounter(ContoCounter, counters);
        } else {
            ReportArchiveError(site::ReadTargetConto);
            outcome = ChartCopyOutcome::Failed;
        }
    }
    const bool refused = outcome == ChartCopyOutcome::TargetHasAccounts;
    // The result of this close is reported but does not change the outcome, as the chart has been
    // written or given up by now.
    ArchiveCall(refused ? site::CloseRefusedCounters : site::CloseCounters, VmxClose(counters));
    // Said once the lock is released: no other copy of the program waits while the box is open.
    if (refused) {
        Beep();
        ShowMessage(QStringLiteral("Operazione non effettuabile"), MessageStyle::Exclamation, Refused);
    }
    return outcome;
}

// Replaces all the schemes of the target company with the source's. True also means there was
// nothing to do: without a source archive, or with a `targetCode` that is no company code, the
// target keeps its schemes. A source archive that exists but is empty does count, and leaves the
// target with none.
bool CopySchemesToCompany(const QString& targetCode)
{
    const QString sourceName = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive);
    if (!IsCompanyCode(targetCode) || !archive_files::dataExists(sourceName))
        return true;
    ArchiveHandle source = 0;
    if (!ArchiveCallOk(site::OpenSourceSchemes, VmxOpen(sourceName, 0, 3, source)))
        return false;
    const auto rows = schemeRows(source);
    // Closed before the result is looked at, so a failed read does not leave the archive open;
    // from here on the rows live in memory only.
    ArchiveCall(site::CloseSchemes, VmxClose(source));
    if (!rows)
        return false;

    const QString targetName = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive, targetCode, QString());
    // The archive is created only when its data is missing. Its name takes an empty year, since
    // the schemes belong to the company as a whole.
    if (!archive_files::dataExists(targetName)
        && !ArchiveCallOk(site::CreateTargetSchemes, CreateArchive(targetName, ArchiveDefs::CustomBalanceSchemeArchive)))
        return false;
    ArchiveHandle target = 0;
    if (!ArchiveCallOk(site::OpenTargetSchemes, VmxOpen(targetName, 0, 3, target)))
        return false;
    const bool replaced = RunUnitOfWork(site::CommitSchemes, [&] {
        // The target's rows are read inside the unit: another copy may have saved a scheme since.
        const auto old = schemeRows(target);
        if (!old)
            return false;
        // Every old row goes before the first new one is written, so Insert meets no key left from
        // before. A target with A and B that receives B and C ends with B and C, its own B
        // replaced. Unlike in writeChart, a key that exists already would be a failure here.
        for (const auto& row : *old) {
            if (!ArchiveCallOk(site::DeleteScheme, VmxDelete(target, row.first)))
                return false;
        }
        for (const auto& [key, row] : *rows) {
            if (!ArchiveCallOk(site::WriteScheme, VmxPut(target, key, row, WriteMode::Insert)))
                return false;
        }
        return true;
    });
    // The target is closed whether or not the unit succeeded, and true needs both the replacement
    // and the close to have worked.
    return ArchiveCallOk(site::CloseSchemes, VmxClose(target)) && replaced;
}
