/*
 * Works out the last month closed from a single balances record. The reader fetches the record and
 * hands it to the calculation. Zero is a real answer, given for a missing archive or record too;
 * an empty optional means a failed read.
 */
#include "core/entry/EarlierSettlements.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/dates/Today.h"
#include "core/isam/ArchiveCall.h"

#include <algorithm>

namespace {

constexpr ArchiveCallSite ReadBalances = CallSite(ArchiveOperation::Read, ArchiveDefs::VatBalanceArchive, 1007);

} // namespace

int MonthSettledByBalances(VatBalanceRecord balances)
{
    const int year = CurrentYear.toInt();
    const QDate today = Today();
    int closed = 0;
    for (int period = 1; period <= 12; ++period) {
        if (balances.period(period) == 0)
            continue;
        // For a working year 2024, element 2 counts as June from 1 August 2024 and as February
        // before; element 4 turns into December only on 1 February 2025.
        const bool quarterOver = period <= 4 && today >= QDate(year, 3 * period, 1).addMonths(2);
        closed = std::max(closed, quarterOver ? 3 * period : period);
    }
    return closed;
}

std::optional<int> ReadMonthSettledByBalances()
{
    ArchiveHandle handle = 0;
    const std::int16_t opened = VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, handle);
    if (opened == ArchiveStatus::Missing)
        return 0;  // a year without balances stored none
    if (!ArchiveCallOk(ReadBalances, opened))
        return std::nullopt;
    QString indexKey, primaryKey;
    VatBalanceRecord balances;
    const std::int16_t status = VmxGet(handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, balances);
    // Closed before the status is judged, so that no return below leaves the archive open.
    VmxClose(handle);
    if (status == ArchiveStatus::NotFound)
        return 0;
    if (!ArchiveCallOk(ReadBalances, status))
        return std::nullopt;
    return MonthSettledByBalances(balances);
}
