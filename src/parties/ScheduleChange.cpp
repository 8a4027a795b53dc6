#include "parties/ScheduleChange.h"

#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"

#include <type_traits>

namespace {

// The look-up of the item and its rewrite: 1801 and 1802 for "sd", 1803 and 1804 for "st", 1805 and
// 1806 for "sf".
int firstPosition(ScheduleKind kind)
{
    return 1801 + 2 * static_cast<int>(kind);
}

template <class R>
void changed(R& out, const R& read, double amount, const QString& dueYmd)
{
    out = R();
    out.DocumentReference = read.DocumentReference;
    out.DocumentDate = read.DocumentDate;
    out.AccountCode = read.AccountCode;
    out.Amount = amount;
    out.DueDate = dueYmd;
    out.SettlementDate = read.SettlementDate;
    if constexpr (std::is_same_v<R, CustomerBankReceiptDueRecord>)
        out.Reserved7 = read.Reserved7;
    if constexpr (requires { out.AccountAndDueDate; })
        out.AccountAndDueDate = out.AccountCode + out.DueDate;
    if constexpr (requires { out.PaymentKind; })
        out.PaymentKind = read.PaymentKind;
}

} // namespace

bool ChangeScheduleItem(ScheduleKind kind, const QString& key, double amount, const QString& dueDate)
{
    const int archive = ScheduleArchiveNumber(kind);
    const ArchiveCallSite lookUp{ArchiveOperation::Read, archive, firstPosition(kind)};
    const ArchiveCallSite rewrite{ArchiveOperation::Write, archive, firstPosition(kind) + 1};
    return OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        if (slot.Handle == 0)
            return false;
        bool written = false;
        const std::int16_t locked = WaitForRecordLock(slot.Handle, key);
        QString indexKey, primaryKey;
        if (ArchiveCallOk(lookUp, locked != 0 ? locked : VmxGet(slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, slot.Read))) {
            changed(slot.Write, slot.Read, amount, DateToYmd(dueDate));
            written = ArchiveCallOk(rewrite, VmxPut(slot.Handle, key, slot.Write, WriteMode::Replace));
        }
        if (locked == 0)
            VmxUnlock(slot.Handle, key);
        close();
        return written;
    });
}

std::int16_t DeleteScheduleItem(ScheduleKind kind, const QString& key)
{
    return OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        const std::int16_t status = slot.Handle != 0 ? VmxDelete(slot.Handle, key)
                                    : LastArchiveStatus != 0 ? LastArchiveStatus : ArchiveStatus::Missing;
        close();
        LastArchiveStatus = status;
        return status;
    });
}
