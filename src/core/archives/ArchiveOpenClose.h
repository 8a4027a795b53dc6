#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Isam.h"

// Opening and closing the archives of the catalogue (ArchiveCatalogue), under their names for the
// company and year chosen at the moment of the call, into their program-wide handles. Each call
// keeps its status in LastArchiveStatus and reports it (2 open, 3 close) with the archive's number,
// at the position the caller names or else at the catalogue's.

// Opening again releases the earlier connection. An archive the catalogue makes when missing is
// created empty (the creation is reported, operation 1; see ArchiveOpening) and opened again; that
// second open is not reported. A creation the system refused as read-only is told once: later opens
// of that archive in the run go on without it (LastArchiveStatus 13, nothing reported) until it
// is there. A creation that failed leaves the archive unopened: nothing goes on to write on it. One
// the system refused for a full disk is told once too: later opens try it again without telling,
// so that the archive is made once room has been made. One that another copy kept from being made
// past the patience (it holds the creation guard) is told once too (status 3, see
// SetOtherCopiesPatience): later opens make it once the guard is free, never waiting. An archive whose records file stands
// there but cannot be opened for what stands at its name (an empty file or one holding no
// archive, a folder, a pipe, a link, a file this account may not read) is told once per run, in
// one box naming the file, the cause and what to do (OpenRefusedText); later opens of it go on
// without it (LastArchiveStatus 14, nothing reported) until it opens.
void OpenArchive(const ArchiveDefinition& archive);
void OpenArchive(const ArchiveDefinition& archive, int position);
// True while the refusal of the archive's creation told in this run (read-only disk, full disk,
// another copy keeping the creation guard) stands: opening it again tells nothing.
bool CreationRefused(const ArchiveDefinition& archive);

// Opens the archive as OpenArchive does, unless its handle is open on it already, on the files at
// its path now (LastArchiveStatus is then 0 and nothing is reported): for archives kept open from
// one use to the next. Another company or year, or files another copy removed or made anew since,
// are opened afresh.
void KeepArchiveOpen(const ArchiveDefinition& archive);
// An archive that is not open (handle 0: never opened, or closed already) has nothing to close.
void CloseArchive(const ArchiveDefinition& archive);
void CloseArchive(const ArchiveDefinition& archive, int position);

// The open and close procedures by the names callers know.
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

// Made when missing.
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
