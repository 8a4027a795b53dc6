/*
 * Compares drafted lines with a loaded entry's journal lines by reducing both to account code,
 * debit and credit in cents, then sorting and matching them. The two public tests share this path
 * and differ only in whether the account code takes part.
 */
#include "journal/EntryLineComparison.h"

#include "accounts/AccountLookup.h"
#include "core/isam/ArchiveStatus.h"

#include <algorithm>
#include <tuple>

namespace {

// What a line posts: the account's code (empty when accounts do not count), debit and credit in
// cents.
using Posted = std::tuple<QString, qint64, qint64>;

bool samePostings(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded, bool accountsCount)
{
    if (lines.size() != loaded.lines.size())
        return false;
    std::vector<Posted> drafted, booked;
    for (const EntryDraftLine& line : lines) {
        QString code = line.accountCode;
        // A code the line already has spares the lookup; a name that can't be resolved makes the
        // whole comparison false.
        if (accountsCount && code.isEmpty() && FindAccountByName(line.accountName, code) != ArchiveStatus::Ok)
            return false;
        drafted.emplace_back(accountsCount ? code : QString(), line.debit.cents(), line.credit.cents());
    }
    for (const auto& [key, line] : loaded.lines)
        booked.emplace_back(accountsCount ? line.AccountCode : QString(), Money::fromDouble(line.Debit).cents(),
                            Money::fromDouble(line.Credit).cents());
    // Sorted but not made unique: two equal lines need two equal partners.
    std::ranges::sort(drafted);
    std::ranges::sort(booked);
    return drafted == booked;
}

} // namespace

bool LinesPostTheEntry(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded)
{
    return samePostings(lines, loaded, true);
}

bool LinesCarryTheAmounts(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded)
{
    return samePostings(lines, loaded, false);
}
