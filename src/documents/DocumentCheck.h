#pragma once

#include "documents/DocumentHeader.h"
#include "documents/DocumentRows.h"
#include "journal/EntryDates.h"

#include <QStringList>
#include <optional>

// Where a refused document sends the user: a header field or a field of a row; Nowhere leaves the
// focus where it was.
enum class DocumentField { Nowhere, RegistrationDate, DocumentDate, Party, Number, Total, CreditedNumber, CreditedDate, Row };

struct DocumentFault {
    DocumentField field = DocumentField::Nowhere;
    int row = -1;
    DocumentRowField rowField = DocumentRowField::CounterAccount;
    bool operator==(const DocumentFault&) const = default;
};

// Where a date that CheckEntryDates refuses sends the user; the order of the dates leaves the
// focus where it was.
DocumentField DocumentDateField(EntryDateFault fault);

// What one document window checks before it posts.
struct DocumentChecks {
    // A registration date before the document date is refused (entry windows; their revisions
    // accept it).
    bool registrationNotBeforeDocument = true;
    QString partyMissing;       // "NON E' STATO INSERITO IL CLIENTE"
    QStringList partyTypes;     // the account types the party may have ("c")
    // Every counter-account must still be in the chart under its name (revisions: rows shown from
    // the typed rows of the entry were never checked by their fields).
    bool counterAccountsRegistered = false;
    // A credit note names the invoice it credits: its number and its date must be typed.
    bool creditedInvoice = false;
    // A deferred-VAT invoice: the VAT amounts of the rows must not add up to 0.
    bool vatRequired = false;
};

// The checks of a document before it is posted, in this order: the dates (CheckEntryDates, the
// registration date in the working year, their order as `registrationNotBeforeDocument` says); the party typed, in the chart and of its type; the number not 0; the total not
// 0; the credited invoice's number and date typed; VAT in the rows; the total equal to the rows
// to the cent ("SBILANCIO"); the five tests of each row; the counter-accounts still in the chart. The first that fails beeps, shows its message and is
// returned; nothing when the document may be posted. The document date must be filled already.
std::optional<DocumentFault> CheckDocument(const DocumentHeader& header, const DocumentRows& rows, const DocumentChecks& checks);

// The tail of CheckDocument: the total equal to the rows to the cent ("SBILANCIO"), the five
// tests of each row and, with `counterAccountsRegistered`, the counter-accounts still in the chart.
std::optional<DocumentFault> CheckDocumentRows(Money total, const DocumentRows& rows, bool counterAccountsRegistered);

// Every counter-account named in `rows` is still in the chart under its name; the first that is
// not is refused (beep and message, no title).
bool CounterAccountsRegistered(const DocumentRows& rows);

// The refusal of a document: beep and `text` with the exclamation style; returns `fault`.
std::optional<DocumentFault> RefuseDocument(DocumentFault fault, const QString& text, const QString& title = QStringLiteral("Errore"));
