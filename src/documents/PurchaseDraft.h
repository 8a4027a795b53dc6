#pragma once

#include "documents/DocumentDraft.h"

#include <optional>
#include <vector>

// A purchase invoice or a supplier credit note typed in its window, made into what the journal
// posting engine writes and what the document adds to it: its purchase VAT register lines under
// its protocol and the supplier's due dates.

// The invoice a credit note credits, as typed: its number and its date "dd/mm/yyyy".
struct CreditedInvoice {
    QString number;
    QString date;
    bool operator==(const CreditedInvoice&) const = default;
};

struct PurchaseDraft {
    DocumentHeader header;  // `number` is the supplier's document number, `partyName` the supplier
    QString protocol;       // digits; the reservation may take a higher one (ProtocolNumbering.h)
    bool creditNote = false;
    CreditedInvoice credited;
    EntryDraft entry;
    // One register line per VAT-code group with an amount, as the register keeps them: negated
    // for a credit note.
    std::vector<VatCodeGroup> registerLines;
    // None: the posting writes no due dates.
    std::optional<DueDateRequest> dueDates;
    // Set by the posting once the protocol is reserved under the lock: a posting refused before
    // it left the user the protocol to change.
    bool protocolReserved = false;

    // The register digit and the five-digit protocol ("100012").
    QString registerKey() const { return RegisterAndNumber(header.vatRegister, protocol); }
};

// The fixed accounts of a purchase's VAT, deductible and not, and the words after the description
// of a line that takes a row's non-deductible VAT to its counter-account.
inline const QString DeductibleVatAccount = QStringLiteral("00011");
inline const QString NonDeductibleVatAccount = QStringLiteral("00014");
inline const QString NonDeductibleToCostWords = QStringLiteral(" (Iva ind.)");

// How the window asks for the supplier's due dates.
enum class PurchaseDueDates {
    None,          // no payment terms chosen (an invoice), or a revision told not to
    FromTerms,     // an invoice: the total split by the supplier's payment terms
    OneAtSight,    // a credit note: one open item for minus the total, due on its date
};

// What the due dates of a purchase document typed as `header` are asked of: the supplier, the total
// (negated for a credit note, whose one due date falls on its date), the six-digit number, the
// document date; the supplier's terms on its card.
DueDateRequest PurchaseDueDateRequest(const DocumentHeader& header, bool creditNote);

// The draft of a purchase invoice (`credited` none) or of a supplier credit note. An invoice
// credits the supplier with the total and debits the cost accounts and the VAT; a credit note is
// its mirror. Deductible VAT goes to "00011", non-deductible VAT to "00014" or, with
// `nonDeductibleToCost`, to the counter-account of each row that carries it, one line per row,
// with " (Iva ind.)" after the description. A negative amount goes to the other side as its
// magnitude; the supplier's line keeps its side and its sign. Fixed accounts are named as the chart
// names them (read by their code).
PurchaseDraft MakePurchaseDraft(const DocumentHeader& header, const QString& protocol, const DocumentRows& rows,
                                bool nonDeductibleToCost, const std::optional<CreditedInvoice>& credited, PurchaseDueDates dueDates);
