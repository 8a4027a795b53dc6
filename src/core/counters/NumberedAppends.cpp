/*
 * Numbers the record in an archive's write buffer with the next value of a counter and inserts it,
 * drawing further values while the key is taken. A Numbering binds the counter, handle, buffer and
 * key format; the public functions choose one and pass it to append or retry. append makes the
 * first attempt and turns to the retry only on a duplicate key. Results travel through shared
 * state, LastArchiveStatus for the insert and CounterArchive.Read for the value drawn last, so
 * nothing may change them before they are read.
 */
#include "core/counters/NumberedAppends.h"

#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"

namespace {

using KeyFormat = QString (*)(std::int32_t);

// A counter and the archive whose records it numbers.
struct Numbering {
    const char* counter;
    // The handle and the buffer are references, so an insert uses them as they stand when it runs,
    // not as they were when the Numbering was made.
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
Numbering withholding() { return {"mra", WithholdingTaxArchive.Handle, WithholdingTaxArchive.Write, EightDigitKey}; }

std::int16_t insert(const Numbering& n, std::int32_t value)
{
    LastArchiveStatus = VmxPut(n.handle, n.key(value), n.record, WriteMode::Insert);
    return LastArchiveStatus;
}

// The loop of the retries: advance the counter (flushing it only when asked) and insert again.
bool retry(const Numbering& n, CounterPositions positions, bool flushCounters)
{
    const QString counter = QLatin1String(n.counter);
    do {
        const std::int32_t value = AdvanceCounter(counter, positions, flushCounters);
        // Zero stands for a counter that could not be advanced; leaving here keeps the record from
        // being inserted under a key made from 0.
        if (value == 0)
            return false;
        // If 41 is taken and 42 is free, the loop runs twice and ends with Ok. A status other than
        // KeyExists also ends it, and the return below then answers false.
        insert(n, value);
    } while (LastArchiveStatus == ArchiveStatus::KeyExists);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

std::int32_t append(const Numbering& n, CounterPositions positions, bool (*retryInsert)())
{
    const std::int32_t value = AdvanceCounter(QLatin1String(n.counter), positions);
    if (value == 0)
        return 0;
    // The insert must run first, since the second test reads the status it leaves; a failure other
    // than a duplicate key never reaches the retry.
    const bool appended = insert(n, value) == ArchiveStatus::Ok
        || (LastArchiveStatus == ArchiveStatus::KeyExists && retryInsert && retryInsert());
    // After a retry `value` is out of date: with 41 drawn first and the record stored under 43,
    // the counter's read buffer gives 43.
    return appended ? CounterArchive.Read.Value : 0;
}

} // namespace

bool RetryJournalLineInsert() { return retry(journal(), {224, 225}, false); }
bool RetryEntryRowInsert() { return retry(entryRows(), {228, 229}, false); }
bool RetrySalesVatInsert() { return retry(salesVat(), {244, 245}, false); }
bool RetryPurchaseVatInsert() { return retry(purchaseVat(), {267, 268}, false); }
bool RetryReceiptsVatInsert() { return retry(receiptsVat(), {295, 296}, true); }
bool RetryDeferredVatInsert() { return retry(deferredVat(), {244, 245}, false); }
bool RetryWithholdingInsert() { return retry(withholding(), {8109, 8110}, true); }

std::int32_t AppendJournalLine(CounterPositions positions) { return append(journal(), positions, RetryJournalLineInsert); }
std::int32_t AppendEntryRow(CounterPositions positions) { return append(entryRows(), positions, RetryEntryRowInsert); }
std::int32_t AppendSalesVatLine(CounterPositions positions) { return append(salesVat(), positions, RetrySalesVatInsert); }
std::int32_t AppendPurchaseVatLine(CounterPositions positions) { return append(purchaseVat(), positions, RetryPurchaseVatInsert); }
std::int32_t AppendReceiptsVatLine(CounterPositions positions) { return append(receiptsVat(), positions, RetryReceiptsVatInsert); }
std::int32_t AppendDeferredVatRecord(CounterPositions positions) { return append(deferredVat(), positions, RetryDeferredVatInsert); }
std::int32_t AppendWithholdingRecord(CounterPositions positions) { return append(withholding(), positions, RetryWithholdingInsert); }
