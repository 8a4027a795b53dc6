#include "documents/DocumentDueDates.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

#include <vector>

namespace {

// The keys of the document's due dates in the open schedule of `slot`, settled or open as asked.
template <class R>
std::vector<QString> dueDateKeys(ArchiveSlot<R>& slot, const DocumentDueDates& of, bool settled)
{
    std::vector<QString> keys;
    QString indexKey, primaryKey;
    R& due = slot.Read;
    for (std::int16_t status = VmxGet(slot.Handle, 3, ReadMode::Equal, of.customerCode, indexKey, primaryKey, due);
         status == ArchiveStatus::Ok && due.AccountCode == of.customerCode;
         status = VmxGet(slot.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, due)) {
        if (due.DocumentReference == of.reference && due.DocumentDate == of.documentDate && due.SettlementDate.isEmpty() != settled)
            keys.push_back(primaryKey);
    }
    return keys;
}

// Runs `work` on each schedule, opened for it and closed after it; false when one was not opened
// (reported) or `work` failed on it.
template <class Work>
bool inBothSchedules(Work work)
{
    OpenCustomerRemittanceSchedule();
    bool done = CustomerRemittanceSchedule.Handle != 0 && work(CustomerRemittanceSchedule, true);
    CloseCustomerRemittanceSchedule();
    if (!done)
        return false;
    OpenCustomerBankReceiptSchedule();
    done = CustomerBankReceiptSchedule.Handle != 0 && work(CustomerBankReceiptSchedule, false);
    CloseCustomerBankReceiptSchedule();
    return done;
}

} // namespace

bool HasSettledDueDates(const DocumentDueDates& dueDates)
{
    bool settled = false;
    inBothSchedules([&](auto& slot, bool) {
        settled = settled || !dueDateKeys(slot, dueDates, true).empty();
        return true;
    });
    return settled;
}

bool RemoveOpenDueDates(const DocumentDueDates& dueDates, int remittanceDelete, int bankReceiptDelete)
{
    return inBothSchedules([&](auto& slot, bool remittance) {
        const ArchiveCallSite site = remittance ? CallSite(ArchiveOperation::Delete, ArchiveDefs::CustomerRemittanceSchedule, remittanceDelete)
                                                : CallSite(ArchiveOperation::Delete, ArchiveDefs::CustomerBankReceiptSchedule, bankReceiptDelete);
        for (const QString& key : dueDateKeys(slot, dueDates, false)) {
            if (!ArchiveCallOk(site, VmxDelete(slot.Handle, key)))
                return false;
        }
        return true;
    });
}

namespace {

// Runs `work` on the supplier schedule, opened for it and closed after it.
template <class Work>
bool inSupplierSchedule(Work work)
{
    OpenSupplierSchedule();
    const bool done = SupplierSchedule.Handle != 0 && work(SupplierSchedule);
    CloseSupplierSchedule();
    return done;
}

} // namespace

bool HasSettledSupplierDueDates(const DocumentDueDates& dueDates)
{
    bool settled = false;
    inSupplierSchedule([&](auto& slot) {
        settled = !dueDateKeys(slot, dueDates, true).empty();
        return true;
    });
    return settled;
}

bool RemoveOpenSupplierDueDates(const DocumentDueDates& dueDates, int supplierDelete)
{
    return inSupplierSchedule([&](auto& slot) {
        const ArchiveCallSite site = CallSite(ArchiveOperation::Delete, ArchiveDefs::SupplierSchedule, supplierDelete);
        for (const QString& key : dueDateKeys(slot, dueDates, false)) {
            if (!ArchiveCallOk(site, VmxDelete(slot.Handle, key)))
                return false;
        }
        return true;
    });
}
