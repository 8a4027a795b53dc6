#include "documents/windows/DocumentWindowDesign.h"

#include "documents/CreditNotePositions.h"
#include "documents/SalesInvoicePositions.h"

namespace {

DocumentWindowDesign salesInvoice(bool revision)
{
    DocumentWindowDesign design;
    design.name = revision ? QStringLiteral("mcfv2") : QStringLiteral("mcfv");
    design.caption = revision ? QStringLiteral("Revisione fattura vendita") : QStringLiteral("Registrazione fattura vendita");
    design.revision = revision;
    design.dateOrderChecked = !revision;
    design.numberFillsDocumentDate = !revision;
    design.partySelectedOnEntry = revision;
    design.registerControl = QStringLiteral("text7");
    design.descriptionPreset = QStringLiteral("Fattura vendita");
    design.partyLabel = QStringLiteral("Cliente:");
    design.partyPicker = QStringLiteral("ricerca2");
    design.partyType = QStringLiteral("c");
    design.partyMissing = QStringLiteral("NON E' STATO INSERITO IL CLIENTE");
    design.newPartyCaption = QStringLiteral("&Nuovo cliente");
    design.newPartyWindow = QStringLiteral("RCLIENTE");
    // A customer typed by hand is taken as counter-account, though completion offers sottoconti.
    design.counterAccountTypes = {QStringLiteral("s"), QStringLiteral("c")};
    design.kind = SalesInvoiceKind;
    design.defaultsPrefix = QStringLiteral("FV");
    design.imageRegisterKind = 2;
    design.positions = revision ? RevisedSalesInvoicePositions : SalesInvoicePositions;
    return design;
}

// The sales invoice but for its VAT account and origin, its record of the deferred VAT and its
// refusal of an invoice without VAT; it shares the ordinary invoice's numbering and defaults.
DocumentWindowDesign deferredVatSalesInvoice(bool revision)
{
    DocumentWindowDesign design = salesInvoice(revision);
    design.name = revision ? QStringLiteral("mcfv52") : QStringLiteral("mcfv5");
    design.caption = revision ? QStringLiteral("Revisione fattura vendita con Iva ad esigibilità differita")
                              : QStringLiteral("Registrazione fattura vendita con Iva ad esigibilità differita");
    // Its revision confirms as the invoice window does: the date order is checked again.
    design.dateOrderChecked = true;
    // Entering a counter-account of the revision leaves the caret where the click put it.
    design.counterAccountSelectedOnEntry = !revision;
    design.kind = DeferredVatSalesInvoiceKind;
    design.positions = revision ? RevisedDeferredVatSalesInvoicePositions : DeferredVatSalesInvoicePositions;
    return design;
}

// The mirror of the sales invoice: the customer credited, the register in `Text9`, the credited
// invoice in `text7` and `text8`; the invoice's defaults are proposed but never written.
DocumentWindowDesign customerCreditNote(bool revision)
{
    DocumentWindowDesign design = salesInvoice(revision);
    design.name = revision ? QStringLiteral("mccv2") : QStringLiteral("mccv");
    design.caption = revision ? QStringLiteral("Revisione nota credito cliente") : QStringLiteral("Registrazione nota credito cliente");
    design.registerControl = QStringLiteral("Text9");
    design.descriptionPreset = QStringLiteral("Nota credito");
    design.creditedInvoice = true;
    design.emptyDocumentDateKept = revision;
    // Entering the customer selects it; entering a counter-account of the entry window leaves the
    // caret where the click put it.
    design.partySelectedOnEntry = true;
    design.counterAccountSelectedOnEntry = revision;
    design.kind = CustomerCreditNoteKind;
    design.remembersDefaults = false;
    design.positions = revision ? RevisedCustomerCreditNotePositions : CustomerCreditNotePositions;
    return design;
}

} // namespace

const DocumentWindowDesign& SalesInvoiceWindow()
{
    static const DocumentWindowDesign design = salesInvoice(false);
    return design;
}

const DocumentWindowDesign& SalesInvoiceRevisionWindow()
{
    static const DocumentWindowDesign design = salesInvoice(true);
    return design;
}

const DocumentWindowDesign& DeferredVatSalesInvoiceWindow()
{
    static const DocumentWindowDesign design = deferredVatSalesInvoice(false);
    return design;
}

const DocumentWindowDesign& DeferredVatSalesInvoiceRevisionWindow()
{
    static const DocumentWindowDesign design = deferredVatSalesInvoice(true);
    return design;
}

const DocumentWindowDesign& CustomerCreditNoteWindow()
{
    static const DocumentWindowDesign design = customerCreditNote(false);
    return design;
}

const DocumentWindowDesign& CustomerCreditNoteRevisionWindow()
{
    static const DocumentWindowDesign design = customerCreditNote(true);
    return design;
}
