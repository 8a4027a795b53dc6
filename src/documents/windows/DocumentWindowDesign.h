#pragma once

#include "documents/DocumentDraft.h"
#include "documents/DocumentPosting.h"

#include <QString>
#include <QStringList>

// What sets one document window apart from the others: the document entry form and the entry
// and revision windows built on it read everything that differs between the windows from here.
struct DocumentWindowDesign {
    QString name;
    QString caption;
    // A revision window: opened modally by the journal review on one entry, its fields start from
    // the entry; an untouched date reads "__/__/____", the document date has its mask from the
    // start, the party proposes nothing and the description completes nothing; a box says whether
    // the party's due dates are written again; "&Elimina" in place of "&Annulla", and no buttons
    // for new accounts.
    bool revision = false;
    // A registration date before the document date is refused (entry windows, and revisions whose
    // confirmation is their entry window's).
    bool dateOrderChecked = true;
    // A document date left empty (not the bare template) when the document is confirmed stays
    // empty instead of taking the registration date: the revision re-posts what the entry held.
    bool emptyDocumentDateKept = false;
    // Leaving the number puts the registration date in a document date the user has not typed
    // (the entry windows of sales invoices, customer credit notes and takings).
    bool numberFillsDocumentDate = false;
    // The document date left must lie in the working year, as the registration date (takings);
    // else any valid date.
    bool documentDateInWorkingYear = false;
    QString registerControl;    // the VAT register's field
    QString descriptionPreset;  // entry windows: the description they open with
    // The party: its field's caption, the picker F5 opens, its type (which its completion offers
    // and the only one it takes), and the refusal of a document without one.
    QString partyLabel;
    QString partyPicker;
    QString partyType;
    QString partyMissing;
    // Entry windows: the button that opens the window of a new party beside this one.
    QString newPartyCaption;
    QString newPartyWindow;
    // A credit note: the invoice it credits, `text7` its number and `text8` its date, on a header
    // line of their own ("Riferimento partita") that moves the rows and the buttons down.
    bool creditedInvoice = false;
    QStringList counterAccountTypes;  // the types a counter-account may have
    // What entering a field selects whole: the number and the description, the party, a
    // counter-account.
    bool numberAndDescriptionSelectedOnEntry = true;
    bool partySelectedOnEntry = false;
    bool counterAccountSelectedOnEntry = true;
    bool nonDeductibleTaken = false;  // VAT codes with a non-deductible share are taken
    DocumentKind kind;
    // Entry windows: the first row proposed per party under this prefix (none when empty), and
    // remembered after a posting when `remembersDefaults`; the kind of register whose document image is offered
    // after a posting.
    QString defaultsPrefix;
    bool remembersDefaults = true;
    std::int16_t imageRegisterKind = 0;
    DocumentPositions positions;
    // Types the party field takes besides `partyType` (a supplier's agent, "ag").
    QStringList partyTypesTaken;
    // The number's most digits; whether its field looks it up in the sales register on leaving.
    int numberLength = 5;
    bool numberInSalesRegister = true;
    int descriptionLength = 25;  // the description's most characters
    QString descriptionLabel = QStringLiteral("Descrizione:");
    QString totalLabel = QStringLiteral("Totale:");
};

// How far the line of the credited invoice moves the rows and the buttons down, in twips.
inline double CreditedInvoiceLineHeight(const DocumentWindowDesign& design)
{
    return design.creditedInvoice ? 360 : 0;
}

// "Registrazione fattura vendita" and its revision.
const DocumentWindowDesign& SalesInvoiceWindow();
const DocumentWindowDesign& SalesInvoiceRevisionWindow();
// The sales invoice whose VAT is chargeable at its collection, and its revision.
const DocumentWindowDesign& DeferredVatSalesInvoiceWindow();
const DocumentWindowDesign& DeferredVatSalesInvoiceRevisionWindow();
// "Registrazione nota credito cliente" and its revision.
const DocumentWindowDesign& CustomerCreditNoteWindow();
const DocumentWindowDesign& CustomerCreditNoteRevisionWindow();
