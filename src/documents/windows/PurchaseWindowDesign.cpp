/*
 * Builds the designs of the four purchase windows from one table, so that a difference between
 * them is either a column of Rows or a condition on its two flags. Each accessor at the end picks
 * its row by index, has design() expand it on the first call and returns the same object from then
 * on. The windows can therefore keep the reference for as long as the program runs. Reordering
 * Rows without changing the indexes would give a window another one's design.
 */
#include "documents/windows/PurchaseWindowDesign.h"

#include "documents/PurchasePositions.h"
#include "shell/windows/PurchaseEntryToggles.h"

namespace {

struct Row {
    const char* name;
    const char* caption;
    bool revision;
    bool creditNote;
    const char* registerControl;
    const char* descriptionPreset;
    const char* newPartyCaption;
    // Only a reference is bound here; the positions themselves are copied when design() runs, at
    // the first call of an accessor.
    const PurchasePositions& positions;
};

// The four windows, one row each.
const Row Rows[] = {
    {"MCFA", "Registrazione fattura acquisto", false, false, "Text8", "Fattura acquisto", "Nuovo &fornitore", PurchaseInvoicePositions},
    {"MCFA2", "Revisione fattura acquisto", true, false, "Text8", "", "", RevisedPurchaseInvoicePositions},
    {"mcca", "Registrazione nota credito fornitore", false, true, "Text10", "Nota credito", "&Nuovo fornitore",
     SupplierCreditNotePositions},
    {"mcca2", "Revisione nota credito fornitore", true, true, "Text10", "", "", RevisedSupplierCreditNotePositions},
};

PurchaseWindowDesign design(const Row& row)
{
    PurchaseWindowDesign design;
    DocumentWindowDesign& d = design.document;
    d.name = QLatin1String(row.name);
    d.caption = QString::fromUtf8(row.caption);
    d.revision = row.revision;
    d.emptyDocumentDateKept = row.revision;
    d.registerControl = QLatin1String(row.registerControl);
    d.descriptionPreset = QString::fromUtf8(row.descriptionPreset);
    d.partyLabel = QStringLiteral("Fornitore:");
    d.partyPicker = QStringLiteral("ricerca3");
    d.partyType = QStringLiteral("f");
    d.partyTypesTaken = {QStringLiteral("ag")};
    d.partyMissing = QStringLiteral("NON E' STATO INSERITO IL FORNITORE");
    d.newPartyCaption = QString::fromUtf8(row.newPartyCaption);
    d.newPartyWindow = QStringLiteral("regforn");
    d.counterAccountTypes = {QStringLiteral("s"), QStringLiteral("f"), QStringLiteral("ag")};
    d.nonDeductibleTaken = true;
    // Credit notes propose the first row the supplier's invoices remembered.
    d.defaultsPrefix = QStringLiteral("FA");
    d.remembersDefaults = !row.creditNote;
    d.imageRegisterKind = 1;
    d.numberLength = 6;
    d.numberInSalesRegister = false;
    // The credit note's entry window selects nothing it is entered by: the number, the
    // description, the supplier and the counter-accounts keep the caret where the click put it.
    const bool selects = row.revision || !row.creditNote;
    // False for one row only: "mcca" has revision false and creditNote true, so false || false.
    // Its revision "mcca2" gives true || false and selects like the invoice windows.
    d.numberAndDescriptionSelectedOnEntry = selects;
    d.partySelectedOnEntry = selects;
    d.counterAccountSelectedOnEntry = selects;
    // The credit note's revision takes a longer description than the other three.
    d.descriptionLength = row.creditNote && row.revision ? 30 : 25;
    design.creditNote = row.creditNote;
    // True for "MCFA" alone, the one row with both flags false.
    design.paymentTerms = !row.revision && !row.creditNote;
    // A revision leaves both pointers null, so they have to be tested before a call. An entry
    // window gets the functions of the opposite kind: the credit note switches the invoice entry
    // off and on, the invoice the credit note entry.
    if (!row.revision) {
        design.disableOther = row.creditNote ? DisablePurchaseInvoiceEntry : DisableSupplierCreditNoteEntry;
        design.enableOther = row.creditNote ? EnablePurchaseInvoiceEntry : EnableSupplierCreditNoteEntry;
    }
    design.positions = row.positions;
    return design;
}

} // namespace

const PurchaseWindowDesign& PurchaseInvoiceWindow()
{
    static const PurchaseWindowDesign d = design(Rows[0]);
    return d;
}

const PurchaseWindowDesign& PurchaseInvoiceRevisionWindow()
{
    static const PurchaseWindowDesign d = design(Rows[1]);
    return d;
}

const PurchaseWindowDesign& SupplierCreditNoteWindow()
{
    static const PurchaseWindowDesign d = design(Rows[2]);
    return d;
}

const PurchaseWindowDesign& SupplierCreditNoteRevisionWindow()
{
    static const PurchaseWindowDesign d = design(Rows[3]);
    return d;
}
