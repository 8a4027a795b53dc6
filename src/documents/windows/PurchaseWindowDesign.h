#pragma once

#include "documents/PurchasePosting.h"
#include "documents/windows/DocumentWindowDesign.h"

// What sets one purchase window apart: the fields every document window shows, as `document`
// says, and the purchase windows' own.
struct PurchaseWindowDesign {
    DocumentWindowDesign document;
    bool creditNote = false;    // the credited invoice's number `text8` and date `text9`
    bool paymentTerms = false;  // the payment terms `Combo1` and "Aggiorna sc&heda" `Command5`
    // The other purchase window, never open at the same time as this one: its menu item and
    // toolbar button are switched off while this window is open (entry windows).
    void (*disableOther)() = nullptr;
    void (*enableOther)() = nullptr;
    PurchasePositions positions;
};

// "Registrazione fattura acquisto", "Revisione fattura acquisto", "Registrazione nota credito
// fornitore", "Revisione nota credito fornitore".
const PurchaseWindowDesign& PurchaseInvoiceWindow();
const PurchaseWindowDesign& PurchaseInvoiceRevisionWindow();
const PurchaseWindowDesign& SupplierCreditNoteWindow();
const PurchaseWindowDesign& SupplierCreditNoteRevisionWindow();
