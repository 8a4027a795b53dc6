#pragma once

#include <QString>

// Deleting one account of the chosen chart: never a fixed account, one that carries amounts, or a
// mastro or conto with accounts below it.

enum class DeletionCheck {
    Deletable,
    NotInChart,  // a beep
    Refused,     // a fixed account or one with amounts: a beep and its message
};

// The checks made when the account field is left or an account is picked.
DeletionCheck CheckAccountForDeletion(const QString& name);

enum class DeletionResult {
    Deleted,
    NotInChart,    // nothing happens
    Refused,       // a check refused it, with its message
    NotConfirmed,
    Failed,        // the delete failed (reported)
};

// Asks for confirmation, then, under the account's record lock, looks it up again, repeats every
// check and deletes it.
DeletionResult DeleteAccount(const QString& name);
