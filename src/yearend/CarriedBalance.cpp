/*
 * Totals the closing entry's lines by account in one pass over the journal, then adds each total
 * to the account's parents as well. Taking an account's total from its closing balance gives the
 * balance as it stood before that entry. The totals must be complete before the first balance is
 * worked out.
 */
#include "yearend/CarriedBalance.h"

#include "core/records/JournalRecords.h"

namespace {

const QString ClosingEntryKind = QStringLiteral("cp");

} // namespace

bool ReadClosingEntryShares(ArchiveHandle journal, const QHash<QString, AccountParents>& parents,
                            ClosingEntryShares& shares, const ArchiveCallSite& read)
{
    shares.clear();
    ClosingEntryShares byLineAccount;
    static constexpr int Members[] = {5, 6, 7, 13};  // account, debit, credit, kind
    JournalLineRecord line;
    const std::int16_t status = VmxScan(journal, 0, QString(), line, [&](const QString&) {
        if (line.EntryKind == ClosingEntryKind)
            byLineAccount[line.AccountCode] += FourDecimalAmount::fromDouble(line.Debit) - FourDecimalAmount::fromDouble(line.Credit);
        return true;
    }, Members);
    if (status != ArchiveStatus::Ok && status != ArchiveStatus::NotFound) {
        ArchiveCall(read, status);
        return false;
    }
    // A total of 100 on an account with both parents set adds 100 to three codes; an account the
    // chart lacks keeps its total under its own code.
    for (auto it = byLineAccount.cbegin(); it != byLineAccount.cend(); ++it) {
        const QString& code = it.key();
        shares[code] += it.value();
        const auto found = parents.constFind(code);
        if (found == parents.cend())
            continue;
        // A record is reached once by a line, also when a parent names the account itself.
        if (found->mastro != code)
            shares[found->mastro] += it.value();
        if (found->conto != code && found->conto != found->mastro)
            shares[found->conto] += it.value();
    }
    return true;
}

FourDecimalAmount CarriedClosingBalance(const QString& code, double closingBalance, const ClosingEntryShares& shares)
{
    // An account credited 250 by the closing entry stands at 0 with a share of -250, so it carries
    // 250.
    return FourDecimalAmount::fromDouble(closingBalance) - shares.value(code);
}
