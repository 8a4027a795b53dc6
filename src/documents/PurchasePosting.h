#pragma once

#include "documents/DocumentPosting.h"
#include "documents/ProtocolNumbering.h"
#include "documents/PurchaseDraft.h"

#include <optional>

// Purchase invoices and supplier credit notes posted, replaced and removed through the journal
// posting engine, whole or not at all: the entry and its typed rows, and in the same unit of work
// under the lock of the register's protocol counter and "mc", the register lines, the supplier's
// due dates and the raised protocol counter. A refusal says why; a failed write rolls everything
// back and is reported once. Either way nothing is written and the window keeps the document.
// The chart, the counters and the VAT codes must be open.

// Where one window reports its calls.
struct PurchasePositions {
    JournalPostingPositions journal;
    RegisterLinePositions registerLines;
    int protocolRead = 0;            // the proposal of the protocol
    CounterPositions protocolRaise;  // the protocol counter raised after a posting
    int supplierRead = 0;            // loading: the supplier's name by its code
    int dueDateDelete = 0;           // removal: an open due date of the supplier
};

// A registered purchase document read for its revision: nothing is written.
struct LoadedPurchase {
    LoadedEntry entry;
    DocumentHeader header;  // the total is the supplier's line
    QString protocol;       // without leading zeros
    CreditedInvoice credited;
    DocumentRows rows;      // as typed, or made again from the lines where the typed rows were lost
    QString registerKey;
    DocumentDueDates dueDates;
    // Whether a payment settled part of its due dates, or the schedule keeps them with what it cannot tell
    // apart from them: its revision window then opens with its box unticked (DueDatesFromTermsAtFirst).
    HeldDueDates heldDueDates = HeldDueDates::Own;
    // The typed rows left no longer carry the entry's amounts and the rows could not be made again
    // from its lines and register lines.
    bool rowsLost = false;
};

// The invoice's supplier, number and date name a purchase invoice registered already: asks
// whether to register it all the same (style 292). True to go on. Asked before any lock.
bool ConfirmPurchaseInvoiceNotRegistered(const DocumentHeader& header);

// Posts a new document. When the register holds its protocol, the user may take the first free
// one above it, which `draft.protocol` then holds; the protocol counter is raised to it.
[[nodiscard]] std::optional<PostedEntry> PostPurchaseDocument(PurchaseDraft& draft, const PurchasePositions& positions);

// Takes `old` off the books (its lines reversed and deleted, its register lines deleted) and posts
// `corrected` under new numbers, in one unit, with the due dates ReviseDueDates leaves (from the
// terms when `corrected` asks for due dates); its protocol is checked as a new one's, its own being
// free to it, and the counter stays as it is. Refused when another copy of the program changed or
// removed the entry since it was loaded, or as ReviseDueDates refuses.
[[nodiscard]] std::optional<PostedEntry> ReplacePurchaseDocument(const LoadedPurchase& old, PurchaseDraft& corrected,
                                                                 const PurchasePositions& positions);

// Asked on the confirmation of the revision of `old`, its box ticked, before the posting: whether
// to make its due dates anew from the terms though `corrected` leaves what they follow as it was
// (AskDueDatesAnew).
bool AskRevisedDueDatesAnew(const LoadedPurchase& old, const PurchaseDraft& corrected, const PurchasePositions& positions);

// Takes `old` off the books, its open due dates deleted and the settled ones kept. True when it was
// removed.
[[nodiscard]] bool RemovePurchaseDocument(const LoadedPurchase& old, const PurchasePositions& positions);

// Reads the document of entry `entryNumber` (its first line is the supplier's), its rows as
// LoadDocument reads a sales document's, from the purchase register; rows made again take the
// non-deductible VAT to cost as the entry did. Nothing when the entry has no line.
std::optional<LoadedPurchase> LoadPurchaseDocument(const QString& entryNumber, const PurchasePositions& positions);
