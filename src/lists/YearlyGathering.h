#pragma once

#include "lists/AnnualListRow.h"
#include "lists/VatCodeChoice.h"

#include <QStringList>

// What a gathering of the yearly list needs from the window.
struct GatheringRequest {
    AnnualListKind kind = AnnualListKind::Customers;
    VatCodeChoice choice{};
    OfferedVatCodes offered{};
    bool withoutTaxCode = false;  // "Non inserire il c.f." ticked: the tax code cells stay empty
};

struct GatheringResult {
    enum class Outcome { Gathered, NoCodeChosen, CodeChosenTwice, ReadFailed };
    Outcome outcome = Outcome::Gathered;
    AnnualList rows;
    // The texts to show, in order, as warnings (style 48, no title); the refusal's message when refused.
    QStringList messages;
};

// Builds the customer or supplier list of the chosen company and year from the VAT registers: one
// row for every customer ("c") or supplier ("f") of the chart, in name order, whose yearly totals
// split by the chosen VAT codes do not all round to 0. A register line counts for its name when its
// document date ends in the chosen year; suppliers also count the next year's purchase register when
// that year exists. Each total is summed exactly and rounded once, halves up, to whole euros.
// Refused choices give an empty list and their message. A chart or register that cannot be read
// whole, or a register that cannot be opened or closed, is reported and gives an empty list without
// warnings, never a list that looks complete.
GatheringResult GatherAnnualList(const GatheringRequest& request);

inline const QString DuplicateVatNumberWarning = QStringLiteral("Alcuni nominativi hanno la partita iva duplicata: ");
inline const QString CustomerWithoutVatNumberWarning = QStringLiteral(
    "Alcuni nominativi non hanno la partita iva registrata. Registrare la partita iva nella scheda del cliente e ricaricare i dati "
    "oppure eliminarli dall'elenco nel caso non dovessere essere inclusi.");
inline const QString SupplierWithoutVatNumberWarning = QStringLiteral(
    "Alcuni nominativi non hanno la partita iva registrata. Registrare la partita iva nella scheda del fornitore e ricaricare i dati "
    "oppure eliminarli dall'elenco nel caso non dovessere essere inclusi.");
