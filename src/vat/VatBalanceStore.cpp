#include "vat/VatBalanceStore.h"

#include "vat/PeriodicSettlement.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadBalances = CallSite(Read, ArchiveDefs::VatBalanceArchive, 1000);
constexpr ArchiveCallSite WriteBalances = CallSite(Write, ArchiveDefs::VatBalanceArchive, 1000);
} // namespace site

const QString BalanceKey = QStringLiteral("1");

} // namespace

bool StoreDefinitiveBalance(int member, double value)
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
        if (member == 13)
            record.PreviousYearCredit = value;
        else
            record.period(member) = value;
        if (!ArchiveCallOk(site::WriteBalances, VmxPut(handle, BalanceKey, record, WriteMode::Replace)))
            return false;
        VmxFlush(handle);
        VmxUnlock(handle, BalanceKey);
        return true;
    });
    CloseVatBalanceArchive();
    return stored;
}

bool StorePreviousYearCredit(double credit)
{
    return StoreDefinitiveBalance(13, credit);
}

bool ChangePeriodBalance(const SettlementRequest& period, double balance)
{
    return StoreDefinitiveBalance(PeriodElement(period), balance);
}
