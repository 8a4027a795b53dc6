#pragma once

#include <QString>

// Customers and suppliers are sub-accounts of the chart: customers under the fixed mastro
// "00001" and conto "00005", suppliers under "00002" and "00006". Their twin windows differ in
// the values of this table.
enum class PartyKind { Customer, Supplier };

struct PartyTraits {
    QString level;       // member 7, and the tag of member 58
    QString mastroCode;  // member 6
    QString contoCode;   // member 17
};

const PartyTraits& TraitsOf(PartyKind kind);
