#pragma once

#include "parties/PartyData.h"

#include <QString>

// Registration of a new customer or supplier: a sub-account of the chosen chart, numbered by the
// counter "conto", and copied into the following year's chart when that exists.

// True when an account of the chart, of any type, bears exactly that name (not reported).
bool AccountNameTaken(const QString& name);

// Checks a typed birth date: empty, or the untouched mask "__/__/____", passes as no date (and
// `text` becomes empty); otherwise a date of the years 1850 to 2100, else "La data inserita non è
// valida".
bool CheckBirthDate(QString& text);

enum class RegistrationOutcome {
    Saved,
    BlankName,   // "Non è stata inserita la ragione sociale"
    NameTaken,   // "Già registrato": the name field gets the focus
    BirthDate,   // refused birth date: the birth date field gets the focus
    Refused,     // the counter has reached 99999 (said), or an archive call failed (reported)
};

struct RegistrationResult {
    RegistrationOutcome outcome = RegistrationOutcome::Refused;
    QString code;  // the code of the account written
};

// Writes the new account. The name is checked again under the lock of "conto", which stays held
// until the account is written, so two copies of the program never store one name twice; a code
// already in the chart takes the next number (the number tried stays used). Nothing is written
// unless the result is Saved.
RegistrationResult RegisterParty(PartyKind kind, const PartyData& data);
