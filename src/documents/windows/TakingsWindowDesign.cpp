/*
 * Builds the two takings window designs, entry and revision, from a single function whose flag
 * decides every difference between them. The accessors build their design on the first call and
 * return that same object afterwards, so a form may hold a reference to it.
 */
#include "documents/windows/TakingsWindowDesign.h"

#include "documents/TakingsPositions.h"

namespace {

TakingsWindowDesign takings(bool revision)
{
    TakingsWindowDesign design;
    DocumentWindowDesign& d = design.document;
    d.name = revision ? QStringLiteral("mcco2") : QStringLiteral("mcco");
    d.caption = revision ? QStringLiteral("Revisione corrispettivo") : QStringLiteral("Registrazione corrispettivo");
    d.revision = revision;
    d.emptyDocumentDateKept = revision;
    // The next two settings hold for the entry window only, while the working-year rule after them
    // applies to both.
    d.dateOrderChecked = !revision;
    d.numberFillsDocumentDate = !revision;
    d.documentDateInWorkingYear = true;
    d.partySelectedOnEntry = revision;
    d.registerControl = QStringLiteral("Text7");
    d.descriptionPreset = QStringLiteral("Corrispettivo");
    d.descriptionLabel = revision ? QStringLiteral("Descrizione:") : QStringLiteral("Descrizione :");
    // The takings account: a sottoconto, chosen as the counter-accounts are.
    d.partyLabel = QStringLiteral("Sottoconto:");
    d.partyPicker = QStringLiteral("ricerca5");
    d.partyType = QStringLiteral("s");
    d.partyMissing = QStringLiteral("NON E' STATO INSERITO IL CONTO");
    d.totalLabel = QStringLiteral("Importo: ");
    d.counterAccountTypes = {QStringLiteral("s")};
    d.kind = TakingsKind;
    // The takings keep one record of defaults of their own, not one per account.
    d.remembersDefaults = false;
    d.numberInSalesRegister = false;
    design.positions = revision ? RevisedTakingsPositions : TakingsEntryPositions;
    // The document part of the positions is held twice, here for the fields shared with other
    // document windows and inside design.positions for the takings' own calls. The copy has to
    // follow the assignment above, or it would take the positions before they are chosen.
    d.positions = design.positions.document;
    return design;
}

} // namespace

const TakingsWindowDesign& TakingsWindow()
{
    static const TakingsWindowDesign design = takings(false);
    return design;
}

const TakingsWindowDesign& TakingsRevisionWindow()
{
    static const TakingsWindowDesign design = takings(true);
    return design;
}
