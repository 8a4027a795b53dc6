#pragma once

#include "core/isam/ArchiveSlot.h"
#include "core/archives/ArchiveCatalog.h"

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
