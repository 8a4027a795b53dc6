#include "core/archives/ArchiveOpenClose.h"

#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"

void OpenArchive(ArchiveHandle& handle, const ArchiveDefinition& archive, int position)
{
    ReleaseStaleHandle(handle);
    LastArchiveStatus = VmxOpen(ArchiveFullName(archive), 0, 3, handle);
    ReportArchiveError(ArchiveOperation::Open, archive.Number, position);
}

void ReleaseStaleHandle(ArchiveHandle& handle)
{
    // An archive opened again before its close: the earlier connection is released, not leaked.
    if (handle != 0)
        VmxClose(handle);
}

void CloseArchive(ArchiveHandle& handle, const ArchiveDefinition& archive, int position)
{
    if (handle == 0)
        return;
    LastArchiveStatus = VmxClose(handle);
    ReportArchiveError(ArchiveOperation::Close, archive.Number, position);
}

void OpenAutoEntryTemplateArchive() { OpenArchive(AutoEntryTemplateArchive.Handle, ArchiveDefs::AutoEntryTemplateArchive, 20); }
void CloseAutoEntryTemplateArchive() { CloseArchive(AutoEntryTemplateArchive.Handle, ArchiveDefs::AutoEntryTemplateArchive, 39); }
void OpenNotesParameterArchive() { OpenArchive(NotesParameterArchive.Handle, ArchiveDefs::NotesParameterArchive, 1310); }
void CloseNotesParameterArchive() { CloseArchive(NotesParameterArchive.Handle, ArchiveDefs::NotesParameterArchive, 1313); }
void OpenPaymentTermsArchive() { OpenArchive(PaymentTermsArchive.Handle, ArchiveDefs::PaymentTermsArchive, 21); }
void ClosePaymentTermsArchive() { CloseArchive(PaymentTermsArchive.Handle, ArchiveDefs::PaymentTermsArchive, 40); }
void OpenPurchaseVatRegister() { OpenArchive(PurchaseVatRegister.Handle, ArchiveDefs::PurchaseVatRegister, 23); }
void ClosePurchaseVatRegister() { CloseArchive(PurchaseVatRegister.Handle, ArchiveDefs::PurchaseVatRegister, 42); }
void OpenFrequentAccountsArchive() { OpenArchive(FrequentAccountsArchive.Handle, ArchiveDefs::FrequentAccountsArchive, 19); }
void CloseFrequentAccountsArchive() { CloseArchive(FrequentAccountsArchive.Handle, ArchiveDefs::FrequentAccountsArchive, 42); }
void OpenReceiptsVatRegister() { OpenArchive(ReceiptsVatRegister.Handle, ArchiveDefs::ReceiptsVatRegister, 24); }
void CloseReceiptsVatRegister() { CloseArchive(ReceiptsVatRegister.Handle, ArchiveDefs::ReceiptsVatRegister, 43); }
void OpenSalesVatRegister() { OpenArchive(SalesVatRegister.Handle, ArchiveDefs::SalesVatRegister, 25); }
void CloseSalesVatRegister() { CloseArchive(SalesVatRegister.Handle, ArchiveDefs::SalesVatRegister, 44); }
void OpenJournalArchive() { OpenArchive(JournalArchive.Handle, ArchiveDefs::JournalArchive, 27); }
void CloseJournalArchive() { CloseArchive(JournalArchive.Handle, ArchiveDefs::JournalArchive, 46); }
void OpenCustomerRemittanceSchedule() { OpenArchive(CustomerRemittanceSchedule.Handle, ArchiveDefs::CustomerRemittanceSchedule, 32); }
void CloseCustomerRemittanceSchedule() { CloseArchive(CustomerRemittanceSchedule.Handle, ArchiveDefs::CustomerRemittanceSchedule, 50); }
void OpenSupplierSchedule() { OpenArchive(SupplierSchedule.Handle, ArchiveDefs::SupplierSchedule, 33); }
void CloseSupplierSchedule() { CloseArchive(SupplierSchedule.Handle, ArchiveDefs::SupplierSchedule, 51); }
void OpenVatBalanceArchive() { OpenArchive(VatBalanceArchive.Handle, ArchiveDefs::VatBalanceArchive, 34); }
void CloseVatBalanceArchive() { CloseArchive(VatBalanceArchive.Handle, ArchiveDefs::VatBalanceArchive, 52); }
void OpenCustomerBankReceiptSchedule() { OpenArchive(CustomerBankReceiptSchedule.Handle, ArchiveDefs::CustomerBankReceiptSchedule, 35); }
void CloseCustomerBankReceiptSchedule() { CloseArchive(CustomerBankReceiptSchedule.Handle, ArchiveDefs::CustomerBankReceiptSchedule, 53); }
void OpenEntryRowArchive() { OpenArchive(EntryRowArchive.Handle, ArchiveDefs::EntryRowArchive, 36); }
void CloseEntryRowArchive() { CloseArchive(EntryRowArchive.Handle, ArchiveDefs::EntryRowArchive, 54); }
