#pragma once

#include "core/money/Money.h"

#include <QString>
#include <optional>

// A line written by hand into a VAT register of the chosen company and year, without a journal
// entry, or a deferred-VAT record written alone for an invoice of earlier years.

enum class ManualRegister {
    Purchases,     // "ia"
    Sales,         // "iv", with a deferred-VAT record when asked
    Takings,       // "ic": no party
    DeferredOnly,  // only the deferred-VAT record "is"
};

struct ManualVatLine {
    ManualRegister kind = ManualRegister::Purchases;
    QString vatRegister;       // "1" to "9"
    QString registrationDate;  // "dd/mm/yyyy"
    qint64 documentNumber = 0;
    QString documentDate;      // "dd/mm/yyyy"
    qint64 protocol = 0;       // purchases only
    QString partyName;         // as in the chart; empty for takings
    Money taxable;
    QString vatCode;
    Money vat;
    bool deferredVat = false;  // sales only
};

// What the registration did: the line written, a name or VAT code no longer in its archive (nothing
// written; the window sends the focus there), a registration date in a month closed for good (said;
// nothing written), or an archive failure (reported once, nothing kept).
enum class ManualVatResult { Written, PartyMissing, VatCodeMissing, ClosedMonth, Failed };

// Whether `name` names an account the register takes: customers ("c") for sales and the
// deferred-VAT record, suppliers and agents ("f", "ag") for purchases, any for takings. The
// look-up is not reported.
bool PartyFitsRegister(const QString& name, ManualRegister kind);

// The rate of `code` in the VAT code table, or nothing when the code is not there.
std::optional<double> VatCodeRate(const QString& code);

// Writes the line, and with it its deferred-VAT record, under the posting lock in one unit of work:
// each record under the next value of its counter ("ia", "iv", "ic", "is"; a key another copy
// took moves on). A purchase line's protocol moves the register's protocol counter ("prot1" to
// "prot9") on to it in the same unit, so that the purchase windows never propose it again. Refused
// when the month of the registration date is closed for good in the register or the settlement.
// All or nothing.
ManualVatResult RegisterManualVatLine(const ManualVatLine& line);
