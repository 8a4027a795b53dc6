#pragma once

#include <QString>

// Changing the name and the opening balance of one account of the chosen chart.

// The account named in the change window's account field, as its lookup found it.
struct ChosenAccount {
    QString code;
    QString name;
    double openingBalance = 0;
};

// The default name of a fixed account ("00012": "Iva vendite"); empty for other codes.
QString FixedAccountDefaultName(const QString& code);

// Looks the account named exactly `name` up; false when there is none (not reported). An account
// whose code is below 50 is a fixed one: the user is warned, with its default name, and may go on.
bool ChooseAccountToChange(const QString& name, ChosenAccount& chosen);

struct AccountChangeInput {
    ChosenAccount chosen;      // from the last lookup
    QString accountFieldText;  // the account field as it stands at the save
    QString description;       // as typed
    double openingBalance = 0;
};

enum class AccountChangeResult {
    Saved,
    AccountField,  // the field does not name the account shown: a beep, back to the field
    Description,   // empty or already another account's: refused with a message
    NotConfirmed,  // the renaming was not confirmed
    Failed,        // the account could not be read or rewritten (reported); nothing logged
};

// Asks for confirmation of a new name, then re-reads the account under its record lock and
// rewrites its name (blanks at the ends removed), opening balance and balance, computed from the
// progressives as they stand, and its name behind the type and group tags; then logs the change.
AccountChangeResult SaveAccountChange(const AccountChangeInput& input);
