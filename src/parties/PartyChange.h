#pragma once

#include "parties/PartyData.h"

#include <QString>
#include <optional>

// Changing the data of a customer or supplier: the account named in the change window is loaded
// into its fields, and the confirm rewrites that one account of the chosen chart.

// The account whose data the change window shows.
struct LoadedParty {
    QString code;
    QString name;  // as stored when it was loaded
    PartyData data;
};

// The customer (supplier) named exactly `name`; none, with nothing reported, when the chart has no
// account of that name or it is of another type.
std::optional<LoadedParty> FindPartyToChange(PartyKind kind, const QString& name);

enum class ChangeOutcome {
    Saved,
    BlankName,     // "Non è stata inserita la ragione sociale"
    NameTaken,     // "Descrizione già registrata": the name field gets the focus
    NotConfirmed,  // the new name was not confirmed
    BirthDate,     // refused birth date: the birth date field gets the focus
    Failed,        // the account could not be read or rewritten (reported)
};

// Checks the name (a new one, other than by letter case alone, must be no account's and is
// confirmed by the user), then re-reads the account under its record lock and rewrites it with
// `data`, its balance computed from the new opening balance and the progressives as they stand,
// its name behind the type and group tags, every other member as stored.
ChangeOutcome SavePartyChange(PartyKind kind, const LoadedParty& loaded, const PartyData& data);

// Makes `terms` (a payment terms description, empty for none) the payment terms of the account
// `code`: the account is read again under its record lock and only that member is rewritten, so
// that balances another copy of the program posts meanwhile stay. Nothing is reported; false when
// the account could not be read or rewritten.
bool StorePartyPaymentTerms(const QString& code, const QString& terms);
