#pragma once

#include "parties/PartyKind.h"

#include <QString>

struct AccountRecord;

// What the registration and change windows of a customer or supplier show and store: the
// members of its account that the user types.
struct PartyData {
    QString name;          // 1, as typed
    QString nameLine2;     // 13
    QString address;       // 2
    QString town;          // 3
    QString province;      // 20
    QString postalCode;    // 19
    QString vatNumber;     // 4
    QString taxCode;       // 22
    QString telephone;     // 39
    QString fax;           // 40
    QString mobilePhone;   // 50
    QString email;         // 51
    QString paymentTerms;  // 23: the description of the chosen payment term, empty for none
    double openingBalance = 0;  // 9
    QString notes;         // 5: rich text in its stored form, empty for none
    QString birthDate;     // 53 (suppliers): "dd/mm/yyyy" or empty
    QString birthTown;     // 54
    QString birthProvince; // 55

    bool operator==(const PartyData&) const = default;
};

// Writes the typed members into `account`; the birth data only for a supplier.
void PutPartyData(PartyKind kind, const PartyData& data, AccountRecord& account);
// The typed members of a stored account.
PartyData PartyDataOf(const AccountRecord& account);

// The name behind the type and group tags (members 58 and 59).
void TagPartyName(PartyKind kind, AccountRecord& account);
