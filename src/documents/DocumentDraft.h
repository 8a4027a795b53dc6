#pragma once

#include "documents/DeferredVatRecords.h"
#include "documents/DocumentHeader.h"
#include "documents/DocumentRows.h"
#include "journal/EntryDraft.h"

#include <optional>
#include <vector>

// A document typed in its window, made into what the journal posting engine writes (an entry of
// the document's kind, with its typed rows) and what the document adds to it: its VAT register
// lines and the party's due dates.

// What sets one kind of document apart in the books.
struct DocumentKind {
    QString entryKind;        // member 13 of the entry's lines
    std::int16_t origin = 0;  // member 15: with the kind, chooses the revision window
    QString vatAccount;       // the fixed account the VAT goes to
    // The party's side: debited with the total, the counter-accounts and the VAT credited (a sales
    // invoice), or credited with the total and the others debited (a credit note to a customer).
    // A negative amount goes to the other side as its magnitude.
    bool partyCredited = false;
    // A credit note: its register lines and due dates carry its amounts negated, and the party's
    // line names the invoice it credits.
    bool creditNote = false;
    // The VAT becomes chargeable at the collection: the invoice is recorded in the deferred-VAT
    // archive as well, and an invoice without VAT is refused.
    bool deferredVat = false;
    // The party has due dates: a posting generates them from its payment terms, a revision looks
    // at whether a collection settled one (not takings, whose account is no customer).
    bool dueDates = true;
};

// A sales invoice: the customer debited with the total, each counter-account credited with the
// taxable amounts of its rows, the VAT credited to "Iva vendite".
inline const DocumentKind SalesInvoiceKind{QStringLiteral("fv"), 0, QStringLiteral("00012")};
// The same with the VAT on "Iva ad esigibilità differita" until the invoice is collected.
inline const DocumentKind DeferredVatSalesInvoiceKind{QStringLiteral("fv"), 2, QStringLiteral("00025"), false, false, true};
// A credit note to a customer: the customer credited with the total, the counter-accounts and
// "Iva vendite" debited.
inline const DocumentKind CustomerCreditNoteKind{QStringLiteral("cv"), 0, QStringLiteral("00012"), true, true, false};

// The due dates a posting asks of the party's payment terms.
struct DueDateRequest {
    QString partyName;
    Money amount;
    QString reference;     // RegisterAndNumber
    QString documentDate;  // "yyyymmdd"
    QString paymentTerms{};  // the terms the document chose; empty: those on the party's card
    // A revision that leaves the party, number, date and total as they were leaves the due dates
    // as they stand; with `anew` (the user asked for it) it makes them from the terms all the same.
    bool anew = false;
    bool operator==(const DueDateRequest&) const = default;
};

// What the due dates of a document of `kind` typed as `header` are asked of: the party, the total
// (negated for a credit note), the register and number, the document date.
DueDateRequest DocumentDueDateRequest(const DocumentKind& kind, const DocumentHeader& header);

struct DocumentDraft {
    DocumentKind kind;
    DocumentHeader header;
    EntryDraft entry;
    // One register line per VAT-code group with an amount (a group whose taxable amounts cancel
    // out but whose VAT does not keeps its line, so that the register holds all the VAT).
    std::vector<VatCodeGroup> registerLines;
    QString registerKey;  // RegisterAndNumber
    // None: the posting writes no due dates (a revision told not to).
    std::optional<DueDateRequest> dueDates;
    // A deferred-VAT invoice: the record the deferred-VAT archive keeps of it.
    std::optional<DeferredVatRequest> deferredVat;
};

// The draft of a document of `kind`. The VAT account is named as the chart names it (read by its
// code); an account name the engine cannot find refuses the posting there.
DocumentDraft MakeDocumentDraft(const DocumentKind& kind, const DocumentHeader& header, const DocumentRows& rows);

// The typed rows a document keeps for its revision: one per row naming a counter-account, with
// the name, the taxable amount as the field shows it, the VAT code and the VAT amount as the
// field shows it (empty for 0); and the rows read back from them. Reading back, the first typed
// row fills row 0 even without a counter-account, later rows without one are passed over, and
// at most nine rows are filled.
std::vector<EntryRowRecord> DocumentTypedRows(const DocumentRows& rows);
DocumentRows DocumentRowsOfTyped(const std::vector<std::pair<QString, EntryRowRecord>>& typed);
