#include "core/archives/ArchiveOpenClose.h"

#include "core/archives/CreationGuard.h"
#include "core/archives/OpenRefusal.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"

#include <map>
#include <set>

namespace {

// Where a creation's counter is reported.
constexpr ArchiveCallSite AddCreatedCounter = CallSite(ArchiveOperation::Write, ArchiveDefs::CounterArchive, 7689);

void releaseStaleHandle(ArchiveHandle& handle)
{
    // An archive opened again before its close: the earlier connection is released, not leaked.
    if (handle != 0)
        VmxClose(handle);
}

// The archives, by full name, whose creation the system refused during this run (books on a
// read-only disk or in a folder this account may not write: 13; a full disk: 11), or another copy
// kept from it past the patience (3), with the status it gave: the refusal was told once. Each
// later use goes on without the archive rather than telling it again; on a full disk it tries the
// creation again, quietly, since room may have been made since, and where another copy kept the
// guard it makes the archive once the guard is free, never waiting for it.
std::map<QString, std::int16_t>& refusedCreations()
{
    static std::map<QString, std::int16_t> names;
    return names;
}

// The archives, by full name, that could not be opened during this run for what stands at their
// records file (an empty file, another account's folder or pipe): the cause was told once, and
// every later open goes on without the archive, silently, until it opens.
std::set<QString>& refusedOpens()
{
    static std::set<QString> names;
    return names;
}

// Reports the open of the archive just tried: its cause named once per run where the files show
// it, any other failure as ever.
void reportOpen(const CataloguedArchive& entry, const ArchiveCallSite& site)
{
    const QString name = ArchiveFullName(entry.archive);
    if (LastArchiveStatus == ArchiveStatus::Ok) {
        refusedOpens().erase(name);
        return;
    }
    if (LastArchiveStatus == ArchiveStatus::IoError && refusedOpens().contains(name))
        return;
    QString cause;
    if (LastArchiveStatus == ArchiveStatus::IoError)
        cause = OpenRefusedText(name, ArchiveNumberName(site.archive), entry.opening.createPosition != 0);
    if (!cause.isEmpty())
        refusedOpens().insert(name);
    ReportArchiveError(site, cause);
}

// Opens the archive; when it does not exist, creates it, adds the opening's counter at 0 to the
// year's counters (insert only, so an existing counter keeps its value) and opens it again.
// Returns true when this call created the archive. A creation that failed leaves the archive
// unopened, its status in LastArchiveStatus.
bool createOrOpen(const CataloguedArchive& entry, const ArchiveCallSite& openSite)
{
    const ArchiveDefinition& archive = entry.archive;
    const QString name = ArchiveFullName(archive);
    const auto openedAsItIs = [&] {
        LastArchiveStatus = VmxOpen(name, 0, 3, entry.handle);
        if (LastArchiveStatus == ArchiveStatus::Missing)
            return false;
        reportOpen(entry, openSite);
        return true;
    };
    releaseStaleHandle(entry.handle);
    if (openedAsItIs()) {
        refusedCreations().erase(name);
        return false;
    }
    const auto refused = refusedCreations().find(name);
    const bool toldBefore = refused != refusedCreations().end();
    if (toldBefore && refused->second == ArchiveStatus::ReadOnly) {
        LastArchiveStatus = ArchiveStatus::ReadOnly;
        return false;
    }
    // Another copy that keeps the guard (a creation under way, or one that hangs) is waited for up
    // to the patience, and once told, not at all: the archive is then not made, and the work goes
    // on without it.
    const bool toldHeld = toldBefore && refused->second == ArchiveStatus::Locked;
    CreationGuard guard(toldHeld ? GuardWait::NotAtAll : GuardWait::UpToPatience);
    if (!guard.held()) {
        LastArchiveStatus = ArchiveStatus::Locked;
        if (!toldBefore) {
            refusedCreations().emplace(name, ArchiveStatus::Locked);
            ReportArchiveError(CallSite(ArchiveOperation::Create, archive, entry.opening.createPosition));
            LastArchiveStatus = ArchiveStatus::Locked;
        }
        return false;
    }
    // Another copy of the program may have created it while this one waited for the guard.
    if (openedAsItIs()) {
        refusedCreations().erase(name);
        return false;
    }
    LastArchiveStatus = CreateArchive(name, archive);
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        const std::int16_t status = LastArchiveStatus;
        if (toldBefore) {
            refused_writes::forget();
            return false;
        }
        if (status == ArchiveStatus::ReadOnly || refused_writes::noted(ArchiveStatus::DiskFull))
            refusedCreations().emplace(name, status);
        // A creation the system refused is told once, in one box: the archive and why.
        const ArchiveCallSite site = CallSite(ArchiveOperation::Create, archive, entry.opening.createPosition);
        ReportArchiveError(site, refused_writes::noted(status) ? RefusedWriteText(ArchiveNumberName(site.archive), status) : QString());
        LastArchiveStatus = status;
        return false;
    }
    refusedCreations().erase(name);
    if (const char* counter = entry.opening.addedCounter) {
        CounterArchive.Write.Value = 0;
        CounterArchive.Write.Text.clear();
        ArchiveCall(AddCreatedCounter,
                    VmxPut(CounterArchive.Handle, QLatin1String(counter), CounterArchive.Write, WriteMode::Insert));
    }
    LastArchiveStatus = VmxOpen(name, 0, 3, entry.handle);
    return true;
}

} // namespace

void OpenArchive(const ArchiveDefinition& archive)
{
    OpenArchive(archive, CatalogueEntry(archive).opening.openPosition);
}

void OpenArchive(const ArchiveDefinition& archive, int position)
{
    const CataloguedArchive& entry = CatalogueEntry(archive);
    const ArchiveCallSite site = CallSite(ArchiveOperation::Open, entry.archive, position);
    if (entry.opening.createPosition == 0) {
        releaseStaleHandle(entry.handle);
        LastArchiveStatus = VmxOpen(ArchiveFullName(entry.archive), 0, 3, entry.handle);
        reportOpen(entry, site);
    } else if (createOrOpen(entry, site) && entry.opening.afterCreation) {
        entry.opening.afterCreation();
    }
}

bool CreationRefused(const ArchiveDefinition& archive)
{
    return refusedCreations().contains(ArchiveFullName(archive));
}

void KeepArchiveOpen(const ArchiveDefinition& archive)
{
    const CataloguedArchive& entry = CatalogueEntry(archive);
    if (entry.handle != 0 && VmxStillOpenOn(entry.handle, ArchiveFullName(entry.archive))) {
        LastArchiveStatus = ArchiveStatus::Ok;
        return;
    }
    OpenArchive(archive);
}

void CloseArchive(const ArchiveDefinition& archive)
{
    CloseArchive(archive, CatalogueEntry(archive).opening.closePosition);
}

void CloseArchive(const ArchiveDefinition& archive, int position)
{
    const CataloguedArchive& entry = CatalogueEntry(archive);
    if (entry.handle == 0)
        return;
    ArchiveCall(CallSite(ArchiveOperation::Close, entry.archive, position), VmxClose(entry.handle));
}

// Thin names over the catalogue, for the callers that know the archives by them.
void OpenAutoEntryTemplateArchive() { OpenArchive(ArchiveDefs::AutoEntryTemplateArchive); }
void CloseAutoEntryTemplateArchive() { CloseArchive(ArchiveDefs::AutoEntryTemplateArchive); }
void OpenNotesParameterArchive() { OpenArchive(ArchiveDefs::NotesParameterArchive); }
void CloseNotesParameterArchive() { CloseArchive(ArchiveDefs::NotesParameterArchive); }
void OpenPaymentTermsArchive() { OpenArchive(ArchiveDefs::PaymentTermsArchive); }
void ClosePaymentTermsArchive() { CloseArchive(ArchiveDefs::PaymentTermsArchive); }
void OpenPurchaseVatRegister() { OpenArchive(ArchiveDefs::PurchaseVatRegister); }
void ClosePurchaseVatRegister() { CloseArchive(ArchiveDefs::PurchaseVatRegister); }
void OpenFrequentAccountsArchive() { OpenArchive(ArchiveDefs::FrequentAccountsArchive); }
void CloseFrequentAccountsArchive() { CloseArchive(ArchiveDefs::FrequentAccountsArchive); }
void OpenReceiptsVatRegister() { OpenArchive(ArchiveDefs::ReceiptsVatRegister); }
void CloseReceiptsVatRegister() { CloseArchive(ArchiveDefs::ReceiptsVatRegister); }
void OpenSalesVatRegister() { OpenArchive(ArchiveDefs::SalesVatRegister); }
void CloseSalesVatRegister() { CloseArchive(ArchiveDefs::SalesVatRegister); }
void OpenJournalArchive() { OpenArchive(ArchiveDefs::JournalArchive); }
void CloseJournalArchive() { CloseArchive(ArchiveDefs::JournalArchive); }
void OpenCustomerRemittanceSchedule() { OpenArchive(ArchiveDefs::CustomerRemittanceSchedule); }
void CloseCustomerRemittanceSchedule() { CloseArchive(ArchiveDefs::CustomerRemittanceSchedule); }
void OpenSupplierSchedule() { OpenArchive(ArchiveDefs::SupplierSchedule); }
void CloseSupplierSchedule() { CloseArchive(ArchiveDefs::SupplierSchedule); }
void OpenVatBalanceArchive() { OpenArchive(ArchiveDefs::VatBalanceArchive); }
void CloseVatBalanceArchive() { CloseArchive(ArchiveDefs::VatBalanceArchive); }
void OpenCustomerBankReceiptSchedule() { OpenArchive(ArchiveDefs::CustomerBankReceiptSchedule); }
void CloseCustomerBankReceiptSchedule() { CloseArchive(ArchiveDefs::CustomerBankReceiptSchedule); }
void OpenEntryRowArchive() { OpenArchive(ArchiveDefs::EntryRowArchive); }
void CloseEntryRowArchive() { CloseArchive(ArchiveDefs::EntryRowArchive); }
void OpenDescriptionHistory() { OpenArchive(ArchiveDefs::DescriptionHistory); }
void CloseDescriptionHistory() { CloseArchive(ArchiveDefs::DescriptionHistory); }
void OpenEntryDefaultsArchive() { OpenArchive(ArchiveDefs::EntryDefaultsArchive); }
void CloseEntryDefaultsArchive() { CloseArchive(ArchiveDefs::EntryDefaultsArchive); }
void OpenCustomBalanceSchemeArchive() { OpenArchive(ArchiveDefs::CustomBalanceSchemeArchive); }
void CloseCustomBalanceSchemeArchive() { CloseArchive(ArchiveDefs::CustomBalanceSchemeArchive); }
void OpenDeferredVatArchive() { OpenArchive(ArchiveDefs::DeferredVatArchive); }
void CloseDeferredVatArchive() { CloseArchive(ArchiveDefs::DeferredVatArchive); }
void OpenFixedAssetArchive() { OpenArchive(ArchiveDefs::FixedAssetArchive); }
void CloseFixedAssetArchive() { CloseArchive(ArchiveDefs::FixedAssetArchive); }
void OpenBudgetArchive() { OpenArchive(ArchiveDefs::BudgetArchive); }
void CloseBudgetArchive() { CloseArchive(ArchiveDefs::BudgetArchive); }
void OpenWithholdingTaxArchive() { OpenArchive(ArchiveDefs::WithholdingTaxArchive); }
void CloseWithholdingTaxArchive() { CloseArchive(ArchiveDefs::WithholdingTaxArchive); }
