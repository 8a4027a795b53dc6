#pragma once

#include "documents/Collection.h"

#include <optional>

// The checks of the collection, payment and on-account windows before they post. Each refusal
// beeps and shows its message (style 48); the fault says where the focus goes.

enum class CollectionField { Nowhere, RegistrationDate, DocumentDate, Party, Amount, CounterAccount, RowAmount };

struct CollectionFault {
    CollectionField field = CollectionField::Nowhere;
    int row = -1;
    bool operator==(const CollectionFault&) const = default;
};

// What sets the windows' checks apart.
struct CollectionChecks {
    QString partyMissing;   // "NON E' STATO INSERITO IL CLIENTE"
    QString amountMissing;  // "NON E' STATO INSERITO L'IMPORTO INCASSATO"
    bool amountKeepsFocus = true;  // the amount's refusal leaves the focus where it was
    // On-account windows: the order of a payment (party, amount, counter-account, item chosen,
    // residual) or of a collection (party, item chosen, amount, residual, counter-account).
    bool paymentOrder = false;
};

// In order: the dates (CheckEntryDates: the registration date in the working year, the document
// date, filled already, valid, and their order); the party; the
// amount not 0; the counter-account; a row with a discount but no amount; the amount equal to
// the rows to the cent ("SBILANCIO", the difference "#0.00" as a magnitude).
std::optional<CollectionFault> CheckCollection(const CollectionChecks& checks, const CollectionHeader& header,
                                               const CollectionRows& rows);

// The dates of a collection or payment (CheckEntryDates: the registration date in the working
// year, the document date valid, and with `registrationNotBeforeDocument` their order).
std::optional<CollectionFault> CheckCollectionDates(const CollectionHeader& header, bool registrationNotBeforeDocument);

// The on-account windows' checks in their order: besides the dates (as CheckCollection's), the
// party, the amount and the counter-account, an item chosen (`chosenAmount`, its amount, none when
// no item is chosen) and a residual above 0, which the item of a credit note (its amount below 0)
// cannot take.
std::optional<CollectionFault> CheckOnAccount(const CollectionChecks& checks, const CollectionHeader& header,
                                              std::optional<Money> chosenAmount, Money residual);
