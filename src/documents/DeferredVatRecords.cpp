/*
 * Writes, looks up and deletes the records that sales invoices leave in the deferred-VAT archive.
 * Appending fills the archive's shared Write buffer and lets the counter choose the key. The
 * collection test and the removal both go through recordKeys, which walks the date index in the
 * shared Read buffer and so overwrites what that held. Removal ignores the collected flag, so a
 * caller that must spare collected invoices asks DeferredVatCollected first.
 */
#include "documents/DeferredVatRecords.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/isam/ArchiveCall.h"

#include <vector>

namespace {

using namespace ArchiveOperation;

// The records of `invoice` by the index of the document date (member 3), which keeps the
// invoices of other days, and so of other years, out of the match: their keys, and whether one
// was collected.
std::vector<QString> recordKeys(const DeferredVatInvoice& invoice, bool& collected)
{
    std::vector<QString> keys;
    collected = false;
    QString indexKey, primaryKey;
    DeferredVatRecord& record = DeferredVatArchive.Read;
    // Equal lands on the first record of the day and Next steps on from there; the walk ends at
    // the first other date or at a status that is not Ok.
    for (std::int16_t status = VmxGet(DeferredVatArchive.Handle, 3, ReadMode::Equal, invoice.documentDate, indexKey, primaryKey, record);
         status == ArchiveStatus::Ok && record.DocumentDate == invoice.documentDate;
         status = VmxGet(DeferredVatArchive.Handle, 3, ReadMode::Next, QString(), indexKey, primaryKey, record)) {
        // The index matches the date alone, so another invoice of the same day is passed over
        // rather than ending the walk.
        if (record.DocumentNumber != invoice.number || record.VatRegister != invoice.vatRegister)
            continue;
        keys.push_back(primaryKey);
        collected = collected || !record.CollectionDate.isEmpty();
    }
    return keys;
}

} // namespace

bool AppendDeferredVat(const DeferredVatRequest& request, const QString& customerCode, const DeferredVatPositions& positions)
{
    const DeferredVatInvoice& invoice = request.invoice;
    DeferredVatRecord& record = DeferredVatArchive.Write;
    record.clear();  // the collection date and the members no posting sets stay empty
    // Register "1", number "00012" and date "20240315" give "10001220240315".
    record.InvoiceKey = invoice.vatRegister + invoice.number + invoice.documentDate;
    record.DocumentNumber = invoice.number;
    record.DocumentDate = invoice.documentDate;
    record.VatRegister = invoice.vatRegister;
    record.CustomerCode = customerCode;
    record.TaxableTotal = request.taxable.toDouble();
    record.VatTotal = request.vat.toDouble();
    record.InvoiceTotal = request.total.toDouble();
    const std::int32_t number = AppendDeferredVatRecord(positions.counter);
    // The status is tested first, so it goes through ArchiveCallOk even when the number is 0; an
    // Ok status with number 0 still counts as not written.
    return ArchiveCallOk(CallSite(Write, ArchiveDefs::DeferredVatArchive, positions.insert), LastArchiveStatus) && number != 0;
}

bool DeferredVatCollected(const DeferredVatInvoice& invoice)
{
    bool collected = false;
    recordKeys(invoice, collected);
    return collected;
}

bool RemoveDeferredVatRecords(const DeferredVatInvoice& invoice, const DeferredVatPositions& positions)
{
    bool collected = false;
    // The keys are all gathered before the first deletion, so no Next read depends on a record
    // just deleted. An invoice without records leaves the loop unentered and succeeds.
    for (const QString& key : recordKeys(invoice, collected)) {
        if (!ArchiveCallOk(CallSite(Delete, ArchiveDefs::DeferredVatArchive, positions.remove), VmxDelete(DeferredVatArchive.Handle, key)))
            return false;
    }
    return true;
}
