#pragma once

#include "core/money/Money.h"
#include "lists/AnnualListRow.h"

#include <QString>
#include <array>

// Rows added by hand to the yearly lists: a customer (supplier) of the chart chosen by name, with
// amounts typed in whole cents.

// What a manual-row window hands to the list once it closes: the name the check accepted (empty:
// nothing to add), its VAT number and tax code, and the amounts in the order of the list's amount
// cells (customers use the first five).
struct ManualRowHandover {
    QString name;
    QString vatNumber;
    QString taxCode;
    std::array<Money, 6> amounts{};
};

enum class ManualNameCheck {
    Empty,          // nothing typed: nothing to check
    Accepted,       // the handover took the account's name, VAT number and tax code
    Refused,        // no such account, or not one of the list's kind (a beep, the focus back)
    NoVatNumber,    // the account has no VAT number (the message, the field emptied)
};

// Looks `name` up exactly in the chart. Customers take accounts of type "c"; suppliers "f" and
// agents "ag". Only an accepted name changes the handover. A failed read counts as no account.
ManualNameCheck CheckManualRowName(AnnualListKind kind, const QString& name, ManualRowHandover& handover);

inline const QString ManualNameWithoutVatMessage = QStringLiteral("Il nominativo inserito non ha la p.iva registrata");
inline const QString ManualNameMissingMessage = QStringLiteral("Non è stato inserito il nominativo");
inline const QString ManualAmountMissingMessage = QStringLiteral("Non è stato inserito nessun importo");

// An amount as a manual cell holds it: a blank before zero and positive amounts, "-" before
// negative ones, "." before only the decimals it needs (" 1250.5", " 0.25", "-3").
QString ManualAmountText(Money amount);

// The row of the handover: the name with "&" doubled, no account code, the tax code only when the
// page does not leave it out, the amounts as typed.
AnnualListRow ManualListRow(AnnualListKind kind, const ManualRowHandover& handover, bool withoutTaxCode);

// The one handover of the run, shared by both manual-row windows and the list window.
ManualRowHandover& TheManualRowHandover();
