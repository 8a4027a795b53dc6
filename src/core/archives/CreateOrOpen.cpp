/*
 * Opens and closes the archives that may still be missing from a company's data, creating each at
 * its first use. The open functions hand their handle, definition and report positions to
 * createOrOpen, which tries a plain open first and takes the creation guard only when the archive
 * is missing. Status passes through the shared LastArchiveStatus, and counters go through the
 * shared CounterArchive, so that one must be open before an archive with a counter is created.
 */
#include "core/archives/ArchiveOpenClose.h"

#include "core/isam/StatusReport.h"
#include "core/archives/CreationGuard.h"
#include "core/archives/DeferredVatAccount.h"
#include "core/archives/ProgramArchives.h"

namespace {

constexpr int ClosePosition = 3008;

// Opens the archive; when it does not exist, creates it, adds `counter` at 0 to the year's
// counters (insert only, so an existing counter keeps its value) and opens it again.
// Returns true when this call created the archive.
bool createOrOpen(ArchiveHandle& handle, const ArchiveDefinition& archive, int createPosition, int openPosition,
                  const char* counter = nullptr)
{
    const QString name = ArchiveFullName(archive);
    ReleaseStaleHandle(handle);
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    // Only Missing leads on to creation. Any other status, be it Ok, a lock or damage, ends here,
    // because creating would remove the files already under the name.
    if (LastArchiveStatus != ArchiveStatus::Missing) {
        ReportArchiveError(ArchiveOperation::Open, archive.Number, openPosition);
        return false;
    }
    // Held until the function returns, so the creation, the counter and the second open are all
    // done before another copy gets its turn.
    CreationGuard guard;
    // Another copy of the program may have created it while this one waited for the guard.
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    // No longer missing means that another copy made it, counter included; this call then reports
    // false, and the caller leaves out its own first-time work.
    if (LastArchiveStatus != ArchiveStatus::Missing) {
        ReportArchiveError(ArchiveOperation::Open, archive.Number, openPosition);
        return false;
    }
    LastArchiveStatus = CreateArchive(name, archive);
    ReportArchiveError(ArchiveOperation::Create, archive.Number, createPosition);
    if (counter) {
        CounterArchive.Write.Value = 0;
        CounterArchive.Write.Text.clear();
        LastArchiveStatus = VmxPut(CounterArchive.Handle, QLatin1String(counter), CounterArchive.Write, WriteMode::Insert);
        ReportArchiveError(ArchiveOperation::Write, ArchiveDefs::CounterArchive.Number, 7689);
    }
    // The status of this open replaces those of the creation and the counter in LastArchiveStatus.
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    return true;
}

} // namespace

void OpenDescriptionHistory() { createOrOpen(DescriptionHistory.Handle, ArchiveDefs::DescriptionHistory, 4339, 9721); }
void CloseDescriptionHistory() { CloseArchive(DescriptionHistory.Handle, ArchiveDefs::DescriptionHistory, ClosePosition); }
void OpenEntryDefaultsArchive() { createOrOpen(EntryDefaultsArchive.Handle, ArchiveDefs::EntryDefaultsArchive, 4338, 9721); }
void CloseEntryDefaultsArchive() { CloseArchive(EntryDefaultsArchive.Handle, ArchiveDefs::EntryDefaultsArchive, ClosePosition); }
void OpenCustomBalanceSchemeArchive() { createOrOpen(CustomBalanceSchemeArchive.Handle, ArchiveDefs::CustomBalanceSchemeArchive, 4337, 9721); }
void CloseCustomBalanceSchemeArchive() { CloseArchive(CustomBalanceSchemeArchive.Handle, ArchiveDefs::CustomBalanceSchemeArchive, ClosePosition); }

void OpenDeferredVatArchive()
{
    // The account is looked for only by the call that created the archive; later opens leave the
    // chart alone. No counter is passed, since EnsureDeferredVatAccount adds "is" itself. The
    // chart must be open by now, as well as the counters.
    if (createOrOpen(DeferredVatArchive.Handle, ArchiveDefs::DeferredVatArchive, 4339, 9720))
        EnsureDeferredVatAccount();
}
void CloseDeferredVatArchive() { CloseArchive(DeferredVatArchive.Handle, ArchiveDefs::DeferredVatArchive, ClosePosition); }

// "ba" is the counter that starts at 0 together with a new archive; "mra" does the same for
// withholding tax below.
void OpenFixedAssetArchive() { createOrOpen(FixedAssetArchive.Handle, ArchiveDefs::FixedAssetArchive, 2339, 9720, "ba"); }
void CloseFixedAssetArchive() { CloseArchive(FixedAssetArchive.Handle, ArchiveDefs::FixedAssetArchive, ClosePosition); }
void OpenBudgetArchive() { createOrOpen(BudgetArchive.Handle, ArchiveDefs::BudgetArchive, 21340, 21721); }
void CloseBudgetArchive() { CloseArchive(BudgetArchive.Handle, ArchiveDefs::BudgetArchive, ClosePosition); }
void OpenWithholdingTaxArchive() { createOrOpen(WithholdingTaxArchive.Handle, ArchiveDefs::WithholdingTaxArchive, 2340, 9721, "mra"); }
void CloseWithholdingTaxArchive() { CloseArchive(WithholdingTaxArchive.Handle, ArchiveDefs::WithholdingTaxArchive, ClosePosition); }
