#pragma once

#include "core/isam/Isam.h"
#include "core/archives/ArchiveCatalog.h"

// Opening and closing the archives of the company and year chosen at the moment of the call.
// Each call keeps its status in LastArchiveStatus and reports it (2 open, 3 close) with the
// archive's number and the position of the call.

// Opens `archive` under its full name into `handle`; also for archives without procedures of their own.
void OpenArchive(ArchiveHandle& handle, const ArchiveDefinition& archive, int position);
// Closes, without a report, what `handle` still holds before it is opened again.
void ReleaseStaleHandle(ArchiveHandle& handle);
// An archive that is not open (handle 0: never opened, or closed already) has nothing to close.
void CloseArchive(ArchiveHandle& handle, const ArchiveDefinition& archive, int position);

void OpenAutoEntryTemplateArchive();
void CloseAutoEntryTemplateArchive();
void OpenNotesParameterArchive();
void CloseNotesParameterArchive();
void OpenPaymentTermsArchive();
void ClosePaymentTermsArchive();
void OpenPurchaseVatRegister();
void ClosePurchaseVatRegister();
void OpenFrequentAccountsArchive();
void CloseFrequentAccountsArchive();
void OpenReceiptsVatRegister();
void CloseReceiptsVatRegister();
void OpenSalesVatRegister();
void CloseSalesVatRegister();
void OpenJournalArchive();
void CloseJournalArchive();
void OpenCustomerRemittanceSchedule();
void CloseCustomerRemittanceSchedule();
void OpenSupplierSchedule();
void CloseSupplierSchedule();
void OpenVatBalanceArchive();
void CloseVatBalanceArchive();
void OpenCustomerBankReceiptSchedule();
void CloseCustomerBankReceiptSchedule();
void OpenEntryRowArchive();
void CloseEntryRowArchive();

// Create-or-open: an archive that does not exist yet is created empty (the creation is
// reported, operation 1) and opened again; the second open is not reported.
void OpenDescriptionHistory();
void CloseDescriptionHistory();
void OpenEntryDefaultsArchive();
void CloseEntryDefaultsArchive();
void OpenCustomBalanceSchemeArchive();
void CloseCustomBalanceSchemeArchive();
// On creation also gives the chart the deferred-VAT account (EnsureDeferredVatAccount).
void OpenDeferredVatArchive();
void CloseDeferredVatArchive();
// On creation also adds the counter "ba" at 0 when the year's counters lack it.
void OpenFixedAssetArchive();
void CloseFixedAssetArchive();
void OpenBudgetArchive();
void CloseBudgetArchive();
// On creation also adds the counter "mra" at 0 when the year's counters lack it.
void OpenWithholdingTaxArchive();
void CloseWithholdingTaxArchive();
