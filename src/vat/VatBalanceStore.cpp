#include "vat/VatBalanceStore.h"

#include "vat/PeriodicSettlement.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadBalances = CallSite(Read, ArchiveDefs::VatBalanceArchive, 1000);
constexpr ArchiveCallSite WriteBalances = CallSite(Write, ArchiveDefs::VatBalanceArchive, 1000);
} // namespace site

const QString BalanceKey = QStringLiteral("1");

// `closesUpTo`: the last month a settlement stored for good closes; 0 for a balance typed by hand.
bool storeBalance(int member, double value, int closesUpTo)
{
    if (member < 1 || member > 13)
        return false;
    OpenVatBalanceArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    const ArchiveHandle handle = VatBalanceArchive.Handle;
    const bool stored = RunUnitOfWork(site::WriteBalances, [&] {
        // A lock that fails for another reason than another copy holding it is reported as the read.
        if (!ArchiveCallOk(site::ReadBalances, WaitForRecordLock(handle, BalanceKey)))
            return false;
        QString indexKey, primaryKey;
        VatBalanceRecord& record = VatBalanceArchive.Read;
        if (!ArchiveCallOk(site::ReadBalances, VmxGet(handle, 0, ReadMode::Equal, BalanceKey, indexKey, primaryKey, record)))
            return false;
        const VatBalanceRecord before = record;
        if (member == 13)
            record.PreviousYearCredit = value;
        else
            record.period(member) = value;
        if (!ArchiveCallOk(site::WriteBalances, VmxPut(handle, BalanceKey, record, WriteMode::Replace)))
            return false;
        VmxFlush(handle);
        VmxUnlock(handle, BalanceKey);
        return closesUpTo == 0 || RecordVatSettledUpTo(closesUpTo, before);
    });
    CloseVatBalanceArchive();
    return stored;
}

// A balance typed by hand, under the posting lock as a posting is: a definitive settlement that
// takes its months meanwhile waits for it before it reads the balances.
bool storeTypedBalance(int member, double value)
{
    const PostingLock lock;
    if (!lock.acquired()) {
        ReportArchiveError(site::ReadBalances);
        return false;
    }
    return VatBalancesOpenToChange() && storeBalance(member, value, 0);
}

} // namespace

bool StoreDefinitiveBalance(int member, double value)
{
    return storeBalance(member, value, 0);
}

bool StoreSettlementForGood(int member, double value, int lastMonth)
{
    return storeBalance(member, value, lastMonth);
}

bool StorePreviousYearCredit(double credit)
{
    return storeTypedBalance(13, credit);
}

bool ChangePeriodBalance(const SettlementRequest& period, double balance)
{
    return storeTypedBalance(PeriodElement(period), balance);
}
