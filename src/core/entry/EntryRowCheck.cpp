/*
 * Checks the rows of a journal entry, then its balance, and stops at the first fault, which it
 * shows to the user. A caller may pass its own rows and balance rule and use the returned fault,
 * or fill the shared row slots and read the outcome from the shared result variables. The second
 * way runs the first one over all the slots, so rows left from an earlier entry are checked again
 * unless they are cleared.
 */
#include "core/entry/EntryRowCheck.h"

#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"

#include <QtGlobal>

namespace {

// One pass of checks 1 to 3: the first row that `fails`, or -1.
template <class Fails>
int firstFailingRow(std::size_t rows, Fails fails)
{
    for (std::size_t row = 0; row < rows; ++row) {
        if (fails(row))
            return int(row);
    }
    return -1;
}

std::optional<EntryRowFault> refuse(EntryRowFault fault, const QString& text, const QString& title)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
    return fault;
}

} // namespace

std::optional<EntryRowFault> CheckEntryRows(std::span<const QString> accounts, std::span<const double> debits,
                                            std::span<const double> credits, BalanceRule balance)
{
    // The row number taken from `accounts` indexes the other two spans as well; Q_ASSERT checks
    // this only in builds with assertions on.
    Q_ASSERT(debits.size() == accounts.size() && credits.size() == accounts.size());
    const std::size_t rows = accounts.size();
    const QString error = QStringLiteral("Errore");

    const int amountWithoutAccount = firstFailingRow(rows, [&](std::size_t r) {
        return accounts[r].isEmpty() && (debits[r] != 0 || credits[r] != 0);
    });
    if (amountWithoutAccount >= 0)
        return refuse({amountWithoutAccount, 1}, QStringLiteral("E' STATO INSERITO UN IMPORTO MA NON IL CONTO"), error);

    const int accountWithoutAmount = firstFailingRow(rows, [&](std::size_t r) {
        return !accounts[r].isEmpty() && debits[r] == 0 && credits[r] == 0;
    });
    if (accountWithoutAmount >= 0)
        return refuse({accountWithoutAmount, 2}, QStringLiteral("E' STATO INSERITO UN CONTO MA NON L'IMPORTO"), error);

    const int bothSides = firstFailingRow(rows, [&](std::size_t r) { return debits[r] != 0 && credits[r] != 0; });
    if (bothSides >= 0)
        return refuse({bothSides, 2}, QStringLiteral("E' STATO INSERITO UN IMPORTO SIA IN DARE CHE IN AVERE"), error);

    // Reached only when each row is blank or has an account and exactly one amount, so the rule
    // never weighs a half-filled row.
    const FourDecimalAmount difference = balance(debits, credits);
    if (!difference.isZero())
        return refuse({}, FormatFourDecimalAmount(difference, QStringLiteral("0.00")), QStringLiteral("SBILANCIO"));
    return std::nullopt;
}

void ClearJournalEntryRows()
{
    EntryRowAccounts.fill(QString());
    EntryRowDescriptions.fill(QString());
    EntryRowDebits.fill(0);
    EntryRowCredits.fill(0);
}

void CheckJournalEntryRows()
{
    const std::optional<EntryRowFault> fault =
        CheckEntryRows(EntryRowAccounts, EntryRowDebits, EntryRowCredits, ImbalanceToFourDecimals);
    // A pass and a balance fault both leave -1 and 0 here, so only EntryRowsInError tells them
    // apart.
    const EntryRowFault where = fault.value_or(EntryRowFault{});
    EntryRowsInError = fault ? -1 : 0;
    EntryRowErrorSlot = where.row;
    EntryRowErrorColumn = where.column;
}
