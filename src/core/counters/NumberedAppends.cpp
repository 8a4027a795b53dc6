#include "core/counters/NumberedAppends.h"

#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"

namespace {

using KeyFormat = QString (*)(std::int32_t);

// A counter and the archive whose records it numbers.
struct Numbering {
    const char* counter;
    ArchiveHandle& handle;
    const Record& record;  // the archive's write buffer
    KeyFormat key;
};

Numbering journal() { return {"mc", JournalArchive.Handle, JournalArchive.Write, EightDigitKey}; }
Numbering entryRows() { return {"dati", EntryRowArchive.Handle, EntryRowArchive.Write, BlankLedKey}; }
Numbering salesVat() { return {"iv", SalesVatRegister.Handle, SalesVatRegister.Write, BlankLedKey}; }
Numbering purchaseVat() { return {"ia", PurchaseVatRegister.Handle, PurchaseVatRegister.Write, BlankLedKey}; }
Numbering receiptsVat() { return {"ic", ReceiptsVatRegister.Handle, ReceiptsVatRegister.Write, BlankLedKey}; }
Numbering deferredVat() { return {"is", DeferredVatArchive.Handle, DeferredVatArchive.Write, EightDigitKey}; }

std::int16_t insert(const Numbering& n, std::int32_t value)
{
    LastArchiveStatus = VmxPut(n.handle, n.key(value), n.record, WriteMode::Insert);
    return LastArchiveStatus;
}

// The loop of the retries: advance the counter (flushing it only when asked) and insert again.
void retry(const Numbering& n, CounterPositions positions, bool flushCounters)
{
    const QString counter = QLatin1String(n.counter);
    do {
        const std::int32_t value = AdvanceCounter(counter, positions, flushCounters);
        if (value == 0)
            return;
        insert(n, value);
    } while (LastArchiveStatus == ArchiveStatus::KeyExists);
}

std::int32_t append(const Numbering& n, CounterPositions positions, void (*retryInsert)())
{
    const std::int32_t value = AdvanceCounter(QLatin1String(n.counter), positions);
    if (value == 0)
        return 0;
    if (insert(n, value) == ArchiveStatus::KeyExists && retryInsert)
        retryInsert();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return 0;
    return CounterArchive.Read.Value;
}

} // namespace

void RetryJournalLineInsert() { retry(journal(), {224, 225}, false); }
void RetryEntryRowInsert() { retry(entryRows(), {228, 229}, false); }
void RetrySalesVatInsert() { retry(salesVat(), {244, 245}, false); }
void RetryPurchaseVatInsert() { retry(purchaseVat(), {267, 268}, false); }
void RetryReceiptsVatInsert() { retry(receiptsVat(), {295, 296}, true); }

std::int32_t AppendJournalLine(CounterPositions positions) { return append(journal(), positions, RetryJournalLineInsert); }
std::int32_t AppendEntryRow(CounterPositions positions) { return append(entryRows(), positions, RetryEntryRowInsert); }
std::int32_t AppendSalesVatLine(CounterPositions positions) { return append(salesVat(), positions, RetrySalesVatInsert); }
std::int32_t AppendPurchaseVatLine(CounterPositions positions) { return append(purchaseVat(), positions, RetryPurchaseVatInsert); }
std::int32_t AppendReceiptsVatLine(CounterPositions positions) { return append(receiptsVat(), positions, RetryReceiptsVatInsert); }
std::int32_t AppendDeferredVatRecord(CounterPositions positions) { return append(deferredVat(), positions, nullptr); }
