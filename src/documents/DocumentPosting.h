#pragma once

#include "documents/DocumentDraft.h"
#include "documents/DocumentDueDates.h"
#include "documents/SalesRegisterLines.h"

#include <optional>

// Sales documents posted, replaced and removed through the journal posting engine, whole or not at
// all: the entry and its typed rows, and in the same unit of work under the posting lock the
// register lines and the customer's due dates. A refusal says why; a failed write rolls
// everything back and is reported once. Either way nothing is written and the window keeps the
// document. The chart, the counters and the VAT codes must be open.

// Where one window reports its calls.
struct DocumentPositions {
    JournalPostingPositions journal;
    RegisterLinePositions registerLines;
    int partyRead = 0;          // loading: the customer's name by its code
    int remittanceDelete = 0;   // removal: an open due date of each schedule
    int bankReceiptDelete = 0;
};

// A registered document read for its revision: nothing is written.
struct LoadedDocument {
    LoadedEntry entry;
    DocumentHeader header;  // the total is the customer's debit
    DocumentRows rows;      // from the typed rows
    QString registerKey;
    DocumentDueDates dueDates;
    bool settledDueDates = false;  // a collection has settled one of its due dates
};

// Posts a new document. Refused with "Fattura già registrata" when the register already holds
// its number.
[[nodiscard]] std::optional<PostedEntry> PostDocument(const DocumentDraft& draft, const DocumentPositions& positions);

// Takes `old` off the books (its lines reversed and deleted, its register lines and its open due
// dates deleted; settled ones stay) and posts `corrected` under new numbers, in one unit. Refused
// when the register holds the corrected number for another document, or when another copy of
// the program changed or removed the entry since it was loaded.
[[nodiscard]] std::optional<PostedEntry> ReplaceDocument(const LoadedDocument& old, const DocumentDraft& corrected,
                                                         const DocumentPositions& positions);

// Takes `old` off the books as ReplaceDocument does. True when it was removed.
[[nodiscard]] bool RemoveDocument(const LoadedDocument& old, const DocumentPositions& positions);

// Reads the document of entry `entryNumber` (its first line is the customer's): header, rows
// and what finds its register lines and due dates. Nothing when the entry has no line.
std::optional<LoadedDocument> LoadDocument(const QString& entryNumber, const DocumentPositions& positions);
