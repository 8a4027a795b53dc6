#pragma once

#include <QString>

// The cancellations in place of the entries that have no revision window: the year-end entries
// and the collection of an invoice with deferred VAT. Each names its entry by SelectedEntryNumber,
// asks first (No writes nothing), takes the entry off the books under the posting lock with
// ReverseAndDeleteEntryLines, and leaves SelectedEntryNumber empty. The chart, the counters and
// the year status must be open.

// "ce" (closing of the income-statement accounts), "cp" (balance-sheet accounts) or "ap" (opening
// entry, whose every second line from the second is taken back). Once no line of the entry is
// left, the procedure's marks in the year status are cleared so that it can be run again; the
// other procedures' marks stay.
void CancelYearEndEntry(const QString& kind);

// A collection of an invoice with deferred VAT (kind "if", origin 2): every line taken back and
// deleted; once none is left, the invoice's deferred-VAT record (the one whose collection date,
// document number, document date and register are the collection's) is marked as not collected.
void CancelDeferredVatCollection();
