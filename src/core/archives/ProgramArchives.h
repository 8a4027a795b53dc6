#pragma once

#include "core/isam/ArchiveSlot.h"
#include "core/archives/ArchiveCatalog.h"

#include <span>

// The program-wide handle and read and write buffers of every archive (the parameters have theirs
// beside their record). Windows read members from Read, set members in Write, and rely on what
// both still hold between calls. Defined once in ProgramArchives.cpp: a definition in every source
// would build and destroy every record type in each of them.
extern ArchiveSlot<CompanyRecord> CompanyArchive;
extern ArchiveSlot<VatCodeRecord> VatCodeArchive;
extern ArchiveSlot<NotesParameterRecord> NotesParameterArchive;
extern ArchiveSlot<PaymentTermsRecord> PaymentTermsArchive;
extern ArchiveSlot<DiaryRecord> DiaryArchive;
extern ArchiveSlot<NotesRecord> NotesArchive;
extern ArchiveSlot<DescriptionRecord> DescriptionHistory;

extern ArchiveSlot<AutoEntryTemplateRecord> AutoEntryTemplateArchive;
extern ArchiveSlot<FixedAssetRecord> FixedAssetArchive;
extern ArchiveSlot<DeferredVatRecord> DeferredVatArchive;
extern ArchiveSlot<CustomBalanceSchemeRecord> CustomBalanceSchemeArchive;
extern ArchiveSlot<EntryDefaultsRecord> EntryDefaultsArchive;

extern ArchiveSlot<YearStatusRecord> YearStatusArchive;
extern ArchiveSlot<AccountRecord> AccountArchive;
extern ArchiveSlot<CounterRecord> CounterArchive;
extern ArchiveSlot<SalesVatRecord> SalesVatRegister;
extern ArchiveSlot<PurchaseVatRecord> PurchaseVatRegister;
extern ArchiveSlot<ReceiptsVatRecord> ReceiptsVatRegister;
extern ArchiveSlot<EntryRowRecord> EntryRowArchive;
extern ArchiveSlot<JournalLineRecord> JournalArchive;
extern ArchiveSlot<VatBalanceRecord> VatBalanceArchive;
extern ArchiveSlot<CustomerRemittanceDueRecord> CustomerRemittanceSchedule;
extern ArchiveSlot<CustomerBankReceiptDueRecord> CustomerBankReceiptSchedule;
extern ArchiveSlot<SupplierDueRecord> SupplierSchedule;
extern ArchiveSlot<FrequentAccountRecord> FrequentAccountsArchive;
extern ArchiveSlot<WithholdingTaxRecord> WithholdingTaxArchive;
extern ArchiveSlot<BudgetRecord> BudgetArchive;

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
