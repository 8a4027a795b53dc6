#pragma once

#include "core/money/BalanceRules.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

// Where the row check of an entry failed: the row and the column of the fault, 1 for an amount
// without account, 2 for the amounts of a row; a balance fault names no row (-1, column 0).
struct EntryRowFault {
    int row = -1;
    int column = 0;
    bool operator==(const EntryRowFault&) const = default;
};

// The check every journal entry window makes on its rows before it writes anything. Four checks
// in this order, each over every row before the next one starts:
//  1. a row with an amount but no account,
//  2. a row with an account but neither amount,
//  3. a row with both a debit and a credit,
//  4. the balance of the whole entry by `balance`.
// The first failure beeps, shows its message (style 48, title "Errore"; for the balance the
// difference formatted "0.00", title "SBILANCIO") and is returned; nothing when the rows pass.
// The three spans hold one element per row, `accounts` empty where a row names no account.
std::optional<EntryRowFault> CheckEntryRows(std::span<const QString> accounts, std::span<const double> debits,
                                            std::span<const double> credits, BalanceRule balance);

// The 20 row slots of an entry made from a stored scheme, filled by its window before
// CheckJournalEntryRows: account name (empty for none), additional description (kept for the
// window; the check does not read it), debit and credit (0 for none).
inline constexpr int JournalEntryRowSlots = 20;
inline std::array<QString, JournalEntryRowSlots> EntryRowAccounts;
inline std::array<QString, JournalEntryRowSlots> EntryRowDescriptions;
inline std::array<double, JournalEntryRowSlots> EntryRowDebits{};
inline std::array<double, JournalEntryRowSlots> EntryRowCredits{};

// The outcome of CheckJournalEntryRows: -1 when a check failed, 0 otherwise, and the slot and
// column of the failure (see EntryRowFault).
inline std::int16_t EntryRowsInError = 0;
inline int EntryRowErrorSlot = -1;
inline int EntryRowErrorColumn = 0;

// Empties the 20 slots, as a caller does before filling those it has.
void ClearJournalEntryRows();

// CheckEntryRows over the 20 slots with ImbalanceToFourDecimals, so that any difference
// refuses the entry; sets EntryRowsInError, EntryRowErrorSlot and EntryRowErrorColumn. The caller
// writes nothing when EntryRowsInError is -1.
void CheckJournalEntryRows();
