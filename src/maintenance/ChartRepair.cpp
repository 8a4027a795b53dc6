/*
 * Rebuilds the chart of accounts by passing its records through a temporary archive, and puts
 * missing fixed accounts back. The records go from the chart into "temppc" inside one unit of
 * work, both archives are closed, and only then does the copy take the chart's place; a failure
 * before that step ends the run with the chart untouched. The scan and the inserts share the
 * program-wide AccountArchive: its handle, its read record and its write record.
 */
#include "maintenance/ChartRepair.h"

#include "company/FixedAccounts.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/UnfinishedCreation.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/ArchiveReplace.h"
#include "core/isam/StatusReport.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"

#include <cerrno>
#include <cstring>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite CreateCopy = CallSite(Create, ArchiveDefs::AccountArchive, 867);
constexpr ArchiveCallSite OpenCopy = CallSite(Open, ArchiveDefs::AccountArchive, 951);
constexpr ArchiveCallSite OpenChart = CallSite(Open, ArchiveDefs::AccountArchive, 3710);
// Also stands for the begin and the commit of the unit of work, so a failure there is reported as
// one of writing the copy.
constexpr ArchiveCallSite WriteCopy = CallSite(Write, ArchiveDefs::AccountArchive, 952);
constexpr ArchiveCallSite CloseCopy = CallSite(Close, ArchiveDefs::AccountArchive, 954);
constexpr ArchiveCallSite CloseChart = CallSite(Close, ArchiveDefs::AccountArchive, 955);
} // namespace site

QString chartCopyName()
{
    // No separator is added here, so DataPath must already end with one.
    return DataPath + QStringLiteral("temppc");
}

double toFourDecimals(double amount)
{
    return FourDecimalAmount::fromDouble(amount).toDouble();
}

// Copies the chart open in its handle into the open copy; true when every record read was written.
bool copyRecords(ArchiveHandle copy)
{
    std::int16_t status = VmxBOF(AccountArchive.Handle, 0);
    LastArchiveStatus = status;
    bool whole = true;
    QString indexKey, primaryKey;
    std::int16_t lastFailure = ArchiveStatus::Ok;
    QString lastFailureKey;
    while ((status = VmxGet(AccountArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, AccountArchive.Read))
           != ArchiveStatus::NotFound) {
        if (status != ArchiveStatus::Ok) {
            // One failed read is enough to keep the copy from being committed, though the scan
            // still tries the records that follow.
            whole = false;
            // A read that fails again where it failed before does not move on: the scan ends there.
            if (status == lastFailure && primaryKey == lastFailureKey)
                break;
            lastFailure = status;
            lastFailureKey = primaryKey;
            continue;
        }
        AccountArchive.Write = AccountArchive.Read;
        AccountArchive.Write.OpeningBalance = toFourDecimals(AccountArchive.Read.OpeningBalance);
        AccountArchive.Write.ClosingBalance = toFourDecimals(AccountArchive.Read.ClosingBalance);
        // The insert stands before "&& whole", so it runs even after an earlier failure; with the
        // operands swapped, one failure would skip all the later inserts.
        whole = ArchiveCallOk(site::WriteCopy, VmxPut(copy, primaryKey, AccountArchive.Write, WriteMode::Insert)) && whole;
    }
    return whole;
}

// The copy written as one unit of work, so that it reaches the disk once rather than record by
// record; a failed insert or commit is reported once the unit has ended, a failed read is not.
bool copyRecordsInOneUnit(ArchiveHandle copy)
{
    if (!ArchiveCallOk(site::WriteCopy, VmxBeginWork()))
        return false;
    const bool whole = copyRecords(copy);
    if (whole && !HoldsArchiveError())
        return ArchiveCallOk(site::WriteCopy, VmxCommitWork());
    // The rollback comes before the message, so that the unit of work does not stay open while the
    // box waits for the user.
    VmxRollbackWork();
    if (HoldsArchiveError())
        ShowHeldArchiveError();
    return false;
}

// The records of the archive open in `handle`, counted in key order; -1 when a read fails.
qint64 countRecords(ArchiveHandle handle)
{
    AccountRecord record;
    qint64 count = 0;
    const std::int16_t status = VmxScan(handle, 0, QString(), record, [&](const QString&) {
        ++count;
        return true;
    }, std::span<const int>{});
    // The callback never asks to stop, so a full pass ends in NotFound, also for an empty archive
    // (count 0); any other status means that the count is short.
    return status == ArchiveStatus::NotFound ? count : -1;
}

} // namespace

void CopyChartThroughTemporaryArchive()
{
    const QString copyName = chartCopyName();
    const QString chartName = ArchiveFullName(ArchiveDefs::AccountArchive);
    LastArchiveStatus = VmxKill(copyName);
    bool whole = ArchiveCallOk(site::CreateCopy, CreateArchive(copyName, ArchiveDefs::AccountArchive));
    ArchiveHandle copy = 0;
    // Kept apart from `whole`, because it alone decides later whether the copy has to be closed.
    const bool copyOpen = whole && ArchiveCallOk(site::OpenCopy, VmxOpen(copyName, 0, 3, copy));
    whole = copyOpen && ArchiveCallOk(site::OpenChart, VmxOpen(chartName, 0, 3, AccountArchive.Handle));
    if (whole) {
        // A failed count gives -1. It is refused on the chart's side, so that two failed counts
        // cannot pass as equal.
        const qint64 inChart = countRecords(AccountArchive.Handle);
        whole = copyRecordsInOneUnit(copy) && inChart >= 0 && countRecords(copy) == inChart;
    }
    // Each close stands before "&& whole", so both archives are closed even after a failure. A
    // close that fails also cancels the replacement, which works on the archives by name.
    if (copyOpen)
        whole = ArchiveCallOk(site::CloseCopy, VmxClose(copy)) && whole;
    if (AccountArchive.Handle != 0)
        whole = ArchiveCallOk(site::CloseChart, VmxClose(AccountArchive.Handle)) && whole;
    if (!whole)
        return;
    const std::int16_t replaced = VmxReplaceRecords(copyName, chartName);
    if (replaced != ArchiveStatus::Ok)
        ShowMessage(QStringLiteral("Impossibile sostituire l'archivio del piano dei conti (stato %1)").arg(replaced), 48,
                    QStringLiteral("Errore (ric. indici)"));
}

void RemoveChartCopyLeftover()
{
    LastArchiveStatus = VmxKill(chartCopyName());
    RemoveUnfinishedCreation(chartCopyName());
}

void RestoreFixedAccounts()
{
    // Starting from an empty record keeps whatever the last write left there out of the fixed
    // accounts.
    AccountArchive.Write = AccountRecord();
    for (const FixedAccount& fixed : FixedAccounts()) {
        FillFixedAccount(fixed, AccountArchive.Write);
        // Insert refuses a code that the chart already holds. That is the ordinary result for an
        // account still present, so the status is stored and the loop goes on.
        LastArchiveStatus = VmxPut(AccountArchive.Handle, QString::fromLatin1(fixed.code), AccountArchive.Write, WriteMode::Insert);
    }
}
