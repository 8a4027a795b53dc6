/*
 * Builds the six designs that tell a collection or payment window how to look and behave. Two
 * file-local builders fill in what the customer windows and the supplier windows have in common
 * and return it by value, still without name, caption and positions. Each public function changes
 * such a copy, adds those three and what else sets its window apart, and keeps the result in a
 * local static. The design is built at the first call and the same object is returned afterwards,
 * so a window can hold a reference to it for as long as it lives.
 */
#include "documents/windows/CollectionWindowDesign.h"

#include "documents/CollectionPositions.h"

namespace {

CollectionWindowDesign customer()
{
    CollectionWindowDesign design;
    // The struct gives this pointer no initial value, so a builder that left it out would hand on
    // an indeterminate address. Only the address is kept: the object behind it has to outlive the
    // design.
    design.kind = &CustomerCollection();
    design.descriptionPreset = QStringLiteral("Incasso fattura");
    design.partyLabel = QStringLiteral("Cliente:");
    design.partyPicker = QStringLiteral("ricerca2");
    design.partyCompletion = QStringLiteral("c");
    design.partyTypes = {QStringLiteral("c")};
    design.newPartyCaption = QStringLiteral("&Nuovo cliente");
    design.newPartyWindow = QStringLiteral("RCLIENTE");
    design.creditNoteWindow = QStringLiteral("SCADNC2");
    // The leading blanks here and in the next heading are part of the text; the supplier's
    // headings have none.
    design.amountHeading = QStringLiteral("    Importo");
    design.dueDateHeading = QStringLiteral("  Scadenza");
    design.checks.partyMissing = QStringLiteral("NON E' STATO INSERITO IL CLIENTE");
    design.checks.amountMissing = QStringLiteral("NON E' STATO INSERITO L'IMPORTO INCASSATO");
    return design;
}

CollectionWindowDesign supplier()
{
    CollectionWindowDesign design;
    design.kind = &SupplierPayment();
    design.descriptionPreset = QStringLiteral("Pagamento fattura");
    design.partyLabel = QStringLiteral("Fornitore:");
    design.partyPicker = QStringLiteral("ricerca3");
    design.partyCompletion = QStringLiteral("f");
    // An agent typed by name is paid as a supplier, though completion offers suppliers only.
    design.partyTypes = {QStringLiteral("f"), QStringLiteral("ag")};
    design.newPartyCaption = QStringLiteral("Nuovo &fornitore");
    design.newPartyWindow = QStringLiteral("regforn");
    design.creditNoteWindow = QStringLiteral("SCADNC1");
    design.amountHeading = QStringLiteral("Importo");
    design.dueDateHeading = QStringLiteral("Scadenza");
    design.checks.partyMissing = QStringLiteral("NON E' STATO INSERITO IL FORNITORE");
    design.checks.amountMissing = QStringLiteral("NON E' STATO INSERITO L'IMPORTO PAGATO");
    // Set for suppliers only, and carried by the copy into all three supplier windows: MCPF,
    // MCPFAC and MCPF2.
    design.checks.paymentOrder = true;
    return design;
}

} // namespace

const CollectionWindowDesign& CustomerCollectionWindow()
{
    // The lambda lets the copy be changed freely before it becomes const, and the language runs it
    // once only.
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = customer();
        d.name = QStringLiteral("MCIF");
        d.caption = QStringLiteral("Registrazione incasso fattura");
        d.positions = CustomerCollectionPositions;
        return d;
    }();
    return design;
}

const CollectionWindowDesign& SupplierPaymentWindow()
{
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = supplier();
        d.name = QStringLiteral("MCPF");
        d.caption = QStringLiteral("Registrazione pagamento fattura");
        d.positions = SupplierPaymentPositions;
        return d;
    }();
    return design;
}

const CollectionWindowDesign& OnAccountCollectionWindow()
{
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = customer();
        d.name = QStringLiteral("MCIFAC");
        d.caption = QStringLiteral("Registrazione incasso acconto su fattura");
        // Besides name, caption and positions, this is all that separates MCIFAC from MCIF.
        d.checks.amountKeepsFocus = false;
        d.positions = OnAccountCollectionPositions;
        return d;
    }();
    return design;
}

const CollectionWindowDesign& OnAccountPaymentWindow()
{
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = supplier();
        d.name = QStringLiteral("MCPFAC");
        d.caption = QStringLiteral("Registrazione pagamento acconto su fattura fornitore");
        // Only this check changes; the payment order check set by supplier() stays on.
        d.checks.amountKeepsFocus = false;
        d.positions = OnAccountPaymentPositions;
        return d;
    }();
    return design;
}

const CollectionWindowDesign& CustomerCollectionRevisionWindow()
{
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = customer();
        d.name = QStringLiteral("MCIF2");
        d.caption = QStringLiteral("Revisione incasso fattura");
        d.positions = CustomerCollectionRevisionPositions;
        // The struct starts this as false, so only the two revision designs mention it.
        d.revision = true;
        return d;
    }();
    return design;
}

const CollectionWindowDesign& SupplierPaymentRevisionWindow()
{
    static const CollectionWindowDesign design = [] {
        CollectionWindowDesign d = supplier();
        d.name = QStringLiteral("MCPF2");
        d.caption = QStringLiteral("Revisione pagamento fattura");
        d.positions = SupplierPaymentRevisionPositions;
        d.revision = true;
        return d;
    }();
    return design;
}
