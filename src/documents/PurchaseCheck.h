#pragma once

#include "documents/DocumentHeader.h"
#include "documents/DocumentRows.h"
#include "documents/PurchaseDraft.h"

#include <optional>

// Where a refused purchase document sends the user; Nowhere leaves the focus where it was.
enum class PurchaseField { Nowhere, RegistrationDate, DocumentDate, Supplier, Number, Protocol, Total, CreditedNumber, CreditedDate, Row };

struct PurchaseFault {
    PurchaseField field = PurchaseField::Nowhere;
    int row = -1;
    DocumentRowField rowField = DocumentRowField::CounterAccount;
    bool operator==(const PurchaseFault&) const = default;
};

// What one purchase window checks before it posts.
struct PurchaseChecks {
    bool registrationNotBeforeDocument = true;  // entry windows
    bool creditNote = false;                    // the number and the credited invoice required
    bool askRegisteredInvoice = false;          // the invoice window: the same supplier, number and date
    bool counterAccountsRegistered = false;     // revisions
};

// The checks of a purchase document, in this order: the dates (CheckEntryDates, the registration
// date in the working year, their order as `registrationNotBeforeDocument` says); the supplier typed, in the chart, a supplier or an agent; the protocol not 0 (an empty one
// would be registered as "00000"); a credit note's number; the total not 0; a credit note's
// credited invoice, number and date; the total equal to the rows to the cent ("SBILANCIO"); the
// question on an invoice registered already; the five tests of each row, any amount other than 0
// counting; the counter-accounts still in the chart. The first that fails beeps, shows its
// message and is returned; nothing when the document may be posted. The document date must be
// filled already.
std::optional<PurchaseFault> CheckPurchaseDocument(const DocumentHeader& header, const QString& protocol,
                                                   const CreditedInvoice& credited, const DocumentRows& rows,
                                                   const PurchaseChecks& checks);
