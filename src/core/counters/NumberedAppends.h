#pragma once

#include "core/counters/Counters.h"

#include <cstdint>

// Appending records numbered by a counter, inside the posting lock. Each append numbers the record
// standing in the write buffer of its archive with the counter's next value and inserts it (mode
// 1); a key that already exists makes the counter move on until the insert finds a free key.

// The duplicate-key retries: called right after an insert of the archive's write buffer returned
// status 2. They advance the counter (reporting its reads and writes at their own positions) and
// insert again until the status is not 2, which they leave in LastArchiveStatus for the caller's
// report. A counter that cannot be read or written ends the retry with its status: the record is
// then not appended. True when the record was appended.
[[nodiscard]] bool RetryJournalLineInsert();   // "mc" into JournalArchive, eight digits
[[nodiscard]] bool RetryEntryRowInsert();      // "dati" into EntryRowArchive, blank-led
[[nodiscard]] bool RetrySalesVatInsert();      // "iv" into SalesVatRegister, blank-led
[[nodiscard]] bool RetryPurchaseVatInsert();   // "ia" into PurchaseVatRegister, blank-led
[[nodiscard]] bool RetryReceiptsVatInsert();   // "ic" into ReceiptsVatRegister, blank-led; flushes the counters in the loop
// "is" into DeferredVatArchive, eight digits. The archive holds every year of the company while the
// counter belongs to the year, so a key drawn can be one another year's counter gave already.
[[nodiscard]] bool RetryDeferredVatInsert();
// "mra" into WithholdingTaxArchive, eight digits, under the counter's record lock rather than the
// posting lock; flushes the counters in the loop.
[[nodiscard]] bool RetryWithholdingInsert();

// One record appended inside the posting lock: the counter advanced (its read and write reported
// at `positions`), the insert, and the retry when the key exists. The insert's status is left in
// LastArchiveStatus for the caller's report, after which the caller flushes the archive. Returns
// the counter value of the key the record was appended under, or 0 when it was not appended.
[[nodiscard]] std::int32_t AppendJournalLine(CounterPositions positions);
[[nodiscard]] std::int32_t AppendEntryRow(CounterPositions positions);
[[nodiscard]] std::int32_t AppendSalesVatLine(CounterPositions positions);
[[nodiscard]] std::int32_t AppendPurchaseVatLine(CounterPositions positions);
[[nodiscard]] std::int32_t AppendReceiptsVatLine(CounterPositions positions);
[[nodiscard]] std::int32_t AppendDeferredVatRecord(CounterPositions positions);
[[nodiscard]] std::int32_t AppendWithholdingRecord(CounterPositions positions);
