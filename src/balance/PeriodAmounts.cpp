/*
 * Nets the journal lines of a period by account and passes each net amount up to the account's
 * mastro and conto. Sums stay local until both the journal scan and the chart reads have
 * succeeded, so a caller gets complete amounts or none.
 */
#include "balance/PeriodAmounts.h"

#include "core/records/AccountRecord.h"
#include "core/records/JournalRecords.h"

namespace {

constexpr int RegistrationDateIndex = 1;

} // namespace

std::optional<PeriodAmounts> GatherPeriodAmounts(ArchiveHandle journal, ArchiveHandle chart, const QString& fromYmd,
                                                 const QString& toYmd, const QString& year, const PeriodAmountSites& sites)
{
    // The lines are read once in date order from the first day, summed per account; each account
    // is then read once from the chart for its mastro and conto.
    QHash<QString, FourDecimalAmount> byAccount;
    JournalLineRecord line;
    static constexpr int LineMembers[] = {1, 5, 6, 7};
    const std::int16_t scanned = VmxScan(journal, RegistrationDateIndex, fromYmd, line, [&](const QString&) {
        const QString& date = line.RegistrationDate;
        // Dates in "yyyymmdd" form sort as text in calendar order, so the first line past the end
        // can stop the scan.
        if (date > toYmd)
            return false;
        // With year "2024", a period from 20231201 to 20240131 counts only the January lines.
        if (date >= fromYmd && date.startsWith(year))
            byAccount[line.AccountCode] += FourDecimalAmount::fromDouble(line.Debit) - FourDecimalAmount::fromDouble(line.Credit);
        return true;
    }, LineMembers);
    // NotFound is accepted as a normal outcome, so a period without lines gives empty amounts, not
    // a failure.
    if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound) {
        ArchiveCall(sites.journal, scanned);
        return std::nullopt;
    }

    PeriodAmounts amounts;
    AccountRecord account;
    QString indexKey, primaryKey;
    for (auto at = byAccount.cbegin(); at != byAccount.cend(); ++at) {
        const std::int16_t status = VmxGet(chart, 0, ReadMode::Equal, at.key(), indexKey, primaryKey, account);
        if (status == ArchiveStatus::NotFound)
            continue;
        if (status != ArchiveStatus::Ok) {
            ArchiveCall(sites.chart, status);
            return std::nullopt;
        }
        amounts.add(at.key(), *at);
        // Debit 100 and credit 70 add 30 to the account, its mastro and its conto. The comparisons
        // stop a code that fills two of these roles from receiving the 30 twice.
        if (!account.MastroCode.isEmpty() && account.MastroCode != at.key())
            amounts.add(account.MastroCode, *at);
        if (!account.ContoCode.isEmpty() && account.ContoCode != at.key() && account.ContoCode != account.MastroCode)
            amounts.add(account.ContoCode, *at);
    }
    return amounts;
}
