#pragma once

#include "core/messages/Refusal.h"

#include <QString>
#include <optional>

// Deleting one account of the chosen chart: never a fixed account, one that carries amounts, or a
// mastro or conto with accounts below it.

// The checks made when the account field is left or an account is picked, and by "&Elimina":
// a name not in the chart (the beep alone), a fixed account or one with amounts (the beep and its
// message); none for an empty name. Reads the chart and shows nothing.
std::optional<Refusal> AccountDeletionRefusal(const QString& name);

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
