#pragma once

#include "parties/PartyKind.h"

#include <QString>

// Looks the customer (supplier) named exactly `name` up into the chart's read buffer, `code` taking
// its code; false, with nothing reported, when the chart has no account of that name or the
// account found under it is of another type.
bool FindPartyByName(PartyKind kind, const QString& name, QString& code);
