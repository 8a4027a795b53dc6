#include "journal/EntryLineComparison.h"

#include "accounts/AccountLookup.h"
#include "core/isam/ArchiveStatus.h"

#include <algorithm>
#include <tuple>

namespace {

// What a line posts: the account's code, debit and credit in cents.
using Posted = std::tuple<QString, qint64, qint64>;

} // namespace

bool LinesPostTheEntry(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded)
{
    if (lines.size() != loaded.lines.size())
        return false;
    std::vector<Posted> drafted, booked;
    for (const EntryDraftLine& line : lines) {
        QString code = line.accountCode;
        if (code.isEmpty() && FindAccountByName(line.accountName, code) != ArchiveStatus::Ok)
            return false;
        drafted.emplace_back(code, line.debit.cents(), line.credit.cents());
    }
    for (const auto& [key, line] : loaded.lines)
        booked.emplace_back(line.AccountCode, Money::fromDouble(line.Debit).cents(), Money::fromDouble(line.Credit).cents());
    std::ranges::sort(drafted);
    std::ranges::sort(booked);
    return drafted == booked;
}
