#pragma once

#include "core/money/Money.h"

#include <QString>

// The header of a document as its window hands it over: texts as typed, the total as an amount.
struct DocumentHeader {
    QString registrationDate;  // "dd/mm/yyyy"
    QString vatRegister;       // "1" to "9"
    QString number;            // digits as typed, "012" and "12" alike
    QString documentDate;      // "dd/mm/yyyy"
    QString description;
    QString partyName;         // the customer's (supplier's) account name
    Money total;
    // A credit note: the invoice it credits, its number as typed and its date "dd/mm/yyyy".
    QString creditedNumber{};
    QString creditedDate{};
    bool operator==(const DocumentHeader&) const = default;
};

// The document number as the journal keeps it, six digits ("000123"), and as the VAT registers
// and the due dates keep it, five ("00123").
QString SixDigitNumber(const QString& number);
QString FiveDigitNumber(const QString& number);

// The register digit followed by the five-digit number ("100123"): the key under which a VAT
// register refuses a number twice, and the document reference of the party's due dates.
QString RegisterAndNumber(const QString& vatRegister, const QString& number);
