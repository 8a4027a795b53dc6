#pragma once

#include <QString>
#include <array>

// The VAT codes the user assigns to the kinds of operation of the yearly list: twelve combos for
// taxable, non-taxable and exempt operations, six for operations with the VAT not shown on the
// invoice and six for purchases with the VAT included. Each combo is empty or holds one code.
struct VatCodeChoice {
    std::array<QString, 12> taxable;      // Combo1A(1..12)
    std::array<QString, 12> nonTaxable;   // Combo1B(1..12)
    std::array<QString, 12> exempt;       // Combo1C(1..12)
    std::array<QString, 6> vatNotShown;   // Combo1D(1..6)
    std::array<QString, 6> vatIncluded;   // Combo1E(1..6)
};

// The codes the window offers, slots 0 to 50; empty slots hold no code.
using OfferedVatCodes = std::array<QString, 51>;

// False when none of the 48 combos holds a code.
bool CheckAnyVatCodeChosen(const VatCodeChoice& choice);
// False when one offered code stands in more than one combo of all five groups together. A combo
// text that is no offered code is not counted.
bool CheckNoVatCodeChosenTwice(const VatCodeChoice& choice, const OfferedVatCodes& offered);

inline const QString NoVatCodeChosenMessage =
    QStringLiteral("Non è stato selezionato nessun codice iva. Il caricamento dati è annullato.");
inline const QString VatCodeChosenTwiceMessage =
    QStringLiteral("Sono stati selezionati due codici uguali nei parametri iva. Il caricamento dati è annullato.");
