#include "maintenance/YearDeletion.h"

#include "company/CompanyChoice.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/ProgramRunLock.h"
#include "core/archives/RunLockRefusals.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "maintenance/CompanyLookup.h"

namespace {

namespace A = ArchiveDefs;

// The year's archives in the order they are erased, with the positions of their reports.
constexpr ArchiveAtPosition yearArchives[] = {
    {A::YearStatusArchive, 422},
    {A::AccountArchive, 423},
    {A::FrequentAccountsArchive, 423},
    {A::CounterArchive, 424},
    {A::JournalArchive, 425},
    {A::EntryRowArchive, 426},
    {A::PurchaseVatRegister, 427},
    {A::SalesVatRegister, 428},
    {A::ReceiptsVatRegister, 429},
    {A::VatBalanceArchive, 430},
    {A::CustomerRemittanceSchedule, 437},
    {A::CustomerBankReceiptSchedule, 1},
    {A::SupplierSchedule, 439},
    {A::WithholdingTaxArchive, 3153},
    {A::BudgetArchive, 3154},
};

// The company's own archives that go with its last year; deferred VAT, schemes and entry
// defaults stay.
constexpr ArchiveAtPosition companyArchives[] = {
    {A::AutoEntryTemplateArchive, 440},
    {A::ReservedCeArchive, 2337},
    {A::FixedAssetArchive, 2338},
};

constexpr ArchiveCallSite FindAgain = CallSite(ArchiveOperation::Read, A::CompanyArchive, 442);
constexpr ArchiveCallSite Blank = CallSite(ArchiveOperation::Write, A::CompanyArchive, 443);

void erase(const ArchiveAtPosition& erased, const QString& code, const QString& year)
{
    const std::int16_t status = VmxKill(ArchiveFullName(erased.archive, code, year));
    // An archive the company never made (one made at first use) has nothing to erase.
    ArchiveCall(CallSite(ArchiveOperation::Erase, erased.archive, erased.position),
                status == ArchiveStatus::Missing ? ArchiveStatus::Ok : status);
}

void freeCompanyEntry(const QString& name)
{
    QString indexKey, code;
    CompanyRecord found;
    if (ArchiveCall(FindAgain, VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, found))
        != ArchiveStatus::Ok)
        return;
    CompanyRecord& blank = CompanyArchive.Write;
    blank = CompanyRecord();
    blank.CodeUsed = 1;
    blank.Active = 0;
    ArchiveCall(Blank, VmxPut(CompanyArchive.Handle, code, blank, WriteMode::Replace));
}

} // namespace

YearDeletionOutcome DeleteCompanyYear(const QString& name, const QString& code, const QString& year)
{
    if (const std::int16_t alone = program_run_lock::takeCompanyAlone(DataPath, code); alone != ArchiveStatus::Ok) {
        Beep();
        ShowMessage(AloneRefusedText(alone, QStringLiteral("La cancellazione non è stata effettuata"),
                                     QStringLiteral("L'azienda è in uso su un'altra postazione")),
                    MessageStyle::Exclamation, QStringLiteral("Attenzione"));
        return YearDeletionOutcome::NotHeldAlone;
    }
    for (const ArchiveAtPosition& erased : yearArchives)
        erase(erased, code, year);
    // Counted now: a year made or erased by another copy since the list was filled counts as it is.
    if (CompanyYears(code).isEmpty()) {
        for (const ArchiveAtPosition& erased : companyArchives)
            erase(erased, code, year);
        freeCompanyEntry(name);
    }
    program_run_lock::releaseCompany(code);
    ReadCurrentCompanyBack();
    return YearDeletionOutcome::Deleted;
}
