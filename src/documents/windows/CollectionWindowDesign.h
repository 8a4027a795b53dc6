#pragma once

#include "documents/CollectionCheck.h"
#include "documents/CollectionPosting.h"

#include <QString>
#include <QStringList>

// What sets the collection and payment windows apart: the windows that settle whole due dates
// and the on-account windows read everything that differs between a customer's and a supplier's
// from here.
struct CollectionWindowDesign {
    QString name;
    QString caption;
    const CollectionKind* kind;
    QString descriptionPreset;
    // The party: its field's caption, the picker F5 opens, the type its completion offers and the
    // types it takes.
    QString partyLabel;
    QString partyPicker;
    QString partyCompletion;
    QStringList partyTypes;
    QString newPartyCaption;
    QString newPartyWindow;
    // The window that offers to delete the party's open credit notes after a posting.
    QString creditNoteWindow;
    // On-account windows: the headings over the amount and due-date columns of the list.
    QString amountHeading, dueDateHeading;
    CollectionChecks checks;
    CollectionPositions positions;
    // A revision window: its fields are filled from the entry it revises, so the dates start from
    // nothing preset, and the party only is checked when left (no list, no remembered
    // counter-account).
    bool revision = false;
};

// "Registrazione incasso fattura" and "Registrazione pagamento fattura".
const CollectionWindowDesign& CustomerCollectionWindow();
const CollectionWindowDesign& SupplierPaymentWindow();
// "Registrazione incasso acconto su fattura" and "Registrazione pagamento acconto su fattura fornitore".
const CollectionWindowDesign& OnAccountCollectionWindow();
const CollectionWindowDesign& OnAccountPaymentWindow();
// "Revisione incasso fattura" and "Revisione pagamento fattura".
const CollectionWindowDesign& CustomerCollectionRevisionWindow();
const CollectionWindowDesign& SupplierPaymentRevisionWindow();
