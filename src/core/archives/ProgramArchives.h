#pragma once

#include "core/isam/ArchiveSlot.h"
#include "core/archives/ArchiveCatalog.h"

#include <span>

// The program-wide handle and read and write buffers of every archive (the parameters have theirs
// beside their record). Windows read members from Read, set members in Write, and rely on what
// both still hold between calls.
inline ArchiveSlot<CompanyRecord> CompanyArchive;
inline ArchiveSlot<VatCodeRecord> VatCodeArchive;
inline ArchiveSlot<NotesParameterRecord> NotesParameterArchive;
inline ArchiveSlot<PaymentTermsRecord> PaymentTermsArchive;
inline ArchiveSlot<DiaryRecord> DiaryArchive;
inline ArchiveSlot<NotesRecord> NotesArchive;
inline ArchiveSlot<DescriptionRecord> DescriptionHistory;

inline ArchiveSlot<AutoEntryTemplateRecord> AutoEntryTemplateArchive;
inline ArchiveSlot<FixedAssetRecord> FixedAssetArchive;
inline ArchiveSlot<DeferredVatRecord> DeferredVatArchive;
inline ArchiveSlot<CustomBalanceSchemeRecord> CustomBalanceSchemeArchive;
inline ArchiveSlot<EntryDefaultsRecord> EntryDefaultsArchive;

inline ArchiveSlot<YearStatusRecord> YearStatusArchive;
inline ArchiveSlot<AccountRecord> AccountArchive;
inline ArchiveSlot<CounterRecord> CounterArchive;
inline ArchiveSlot<SalesVatRecord> SalesVatRegister;
inline ArchiveSlot<PurchaseVatRecord> PurchaseVatRegister;
inline ArchiveSlot<ReceiptsVatRecord> ReceiptsVatRegister;
inline ArchiveSlot<EntryRowRecord> EntryRowArchive;
inline ArchiveSlot<JournalLineRecord> JournalArchive;
inline ArchiveSlot<VatBalanceRecord> VatBalanceArchive;
inline ArchiveSlot<CustomerRemittanceDueRecord> CustomerRemittanceSchedule;
inline ArchiveSlot<CustomerBankReceiptDueRecord> CustomerBankReceiptSchedule;
inline ArchiveSlot<SupplierDueRecord> SupplierSchedule;
inline ArchiveSlot<FrequentAccountRecord> FrequentAccountsArchive;
inline ArchiveSlot<WithholdingTaxRecord> WithholdingTaxArchive;
inline ArchiveSlot<BudgetRecord> BudgetArchive;

// How the program opens and closes one of its archives by name (OpenArchive, CloseArchive).
struct ArchiveOpening {
    int openPosition = 0;   // where the open and the close are reported; 0: each caller names its own
    int closePosition = 0;
    // An archive made when it is missing: the position of the creation's report (0: never made on
    // opening), the counter a creation adds at 0 when the year's counters lack it, and what else a
    // creation needs.
    int createPosition = 0;
    const char* addedCounter = nullptr;
    void (*afterCreation)() = nullptr;
};

// The catalogue of the program-wide archives: every slot above, and the parameters', with its
// definition and its opening. The archives are opened and closed by name through it, the record
// types are checked against it and the tests put every slot back through it, so a slot missing
// here cannot go unnoticed.
struct CataloguedArchive {
    const ArchiveDefinition& archive;
    ArchiveHandle& handle;
    Record& read;
    Record& write;
    ArchiveOpening opening;
};
std::span<const CataloguedArchive> ArchiveCatalogue();
// The entry of `archive` (found by its prefix); a program fault ends the run when there is none.
const CataloguedArchive& CatalogueEntry(const ArchiveDefinition& archive);
