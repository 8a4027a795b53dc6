#include "documents/windows/DocumentWindowDesign.h"

#include "documents/SalesInvoicePositions.h"

namespace {

DocumentWindowDesign salesInvoice(bool revision)
{
    DocumentWindowDesign design;
    design.name = revision ? QStringLiteral("mcfv2") : QStringLiteral("mcfv");
    design.caption = revision ? QStringLiteral("Revisione fattura vendita") : QStringLiteral("Registrazione fattura vendita");
    design.revision = revision;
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
