#pragma once

#include "documents/DeferredVatRecords.h"
#include "documents/DocumentDraft.h"
#include "documents/DocumentDueDates.h"
#include "documents/SalesRegisterLines.h"

#include <functional>
#include <optional>

// Sales documents posted, replaced and removed through the journal posting engine, whole or not at
// all: the entry and its typed rows, and in the same unit of work under the posting lock the
// register lines, the customer's due dates and the record of a deferred-VAT invoice. A refusal
// says why; a failed write rolls everything back and is reported once. Either way nothing is written and the window keeps the
// document. The chart, the counters and the VAT codes must be open.

// Where one window reports its calls.
struct DocumentPositions {
    JournalPostingPositions journal;
    RegisterLinePositions registerLines;
    DeferredVatPositions deferredVat{};
    int partyRead = 0;          // loading: the customer's name by its code
    int remittanceDelete = 0;   // removal: an open due date of each schedule
    int bankReceiptDelete = 0;
};

// A registered document read for its revision: nothing is written.
struct LoadedDocument {
    LoadedEntry entry;
    DocumentHeader header;  // the total is the party's line on the kind's side
    DocumentRows rows;      // as typed, or made again from the lines where the typed rows were lost
    QString registerKey;
    DocumentDueDates dueDates;
    // Whether a collection settled part of its due dates, or the schedule keeps them with what it cannot tell
    // apart from them: its revision window then opens with its box unticked (DueDatesFromTermsAtFirst).
    HeldDueDates heldDueDates = HeldDueDates::Own;
    // A deferred-VAT invoice: what finds its record, and whether its VAT was collected already
    // (such an invoice is neither revised nor removed until the collection is cancelled).
    std::optional<DeferredVatInvoice> deferredVat{};
    bool deferredVatCollected = false;
    // The typed rows left no longer carry the entry's amounts and the rows could not be made again
    // from its lines and register lines.
    bool rowsLost = false;
};

// Posts a new document. Refused with "Fattura già registrata" when the register already holds
// its number, whatever kind of document holds it.
[[nodiscard]] std::optional<PostedEntry> PostDocument(const DocumentDraft& draft, const DocumentPositions& positions);

// Takes `old` off the books (its lines reversed and deleted, its register lines and its
// deferred-VAT record deleted) and posts `corrected` under new numbers, in one unit, with the due
// dates ReviseDueDates leaves (from the terms when `corrected` asks for due dates). Refused when
// the register holds the corrected number for another document, when another copy of the program
// changed or removed the entry since it was loaded, when the deferred VAT of `old` was collected
// meanwhile, or as ReviseDueDates refuses.
[[nodiscard]] std::optional<PostedEntry> ReplaceDocument(const LoadedDocument& old, const DocumentDraft& corrected,
                                                         const DocumentPositions& positions);

// Asked on the confirmation of the revision of `old`, its box ticked, before the posting: whether
// to make its due dates anew from the terms though `corrected` leaves what they follow as it was
// (AskDueDatesAnew).
bool AskRevisedDueDatesAnew(const LoadedDocument& old, const DocumentDraft& corrected, const DocumentPositions& positions);

// Takes `old` off the books, its open due dates deleted and the settled ones kept. True when it was
// removed.
[[nodiscard]] bool RemoveDocument(const LoadedDocument& old, const DocumentPositions& positions);

// Reads the document of `kind` of entry `entryNumber` (its first line is the party's): header,
// rows and what finds its register lines, due dates and deferred-VAT record. The rows are the
// typed rows when they carry the amounts of the entry's lines; otherwise they are made from its
// counter-account lines and its register lines (RowsFromBooks.h). Nothing when the entry has no
// line.
std::optional<LoadedDocument> LoadDocument(const QString& entryNumber, const DocumentKind& kind, const DocumentPositions& positions);

// The same with the rows as the typed rows give them, for a document kept in another register.
std::optional<LoadedDocument> LoadDocumentAsTyped(const QString& entryNumber, const DocumentKind& kind,
                                                  const DocumentPositions& positions);

// Gives `loaded`, of `kind`, the rows its revision shows (DocumentRowsShown): `registered` are its
// register lines as the register keeps them, `draftOf` makes the draft its window posts of rows.
void ChooseRowsShown(LoadedDocument& loaded, const DocumentKind& kind, const std::vector<VatCodeGroup>& registered,
                     const std::function<DocumentDraft(const DocumentRows&)>& draftOf);
