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

ItemWrite outcomeOf(ItemAgain again)
{
    switch (again) {
    case ItemAgain::Changed: return ItemWrite::Changed;
    case ItemAgain::Removed: return ItemWrite::Removed;
    case ItemAgain::Failed: return ItemWrite::Failed;
    case ItemAgain::AsRead: break;
    }
    return ItemWrite::Done;
}

// `write` on the item `shown` once it is locked and found as it was read, with the schedule opened
// for it and closed after it, the lock let go at the end; LastArchiveStatus keeps the status of
// the last call on the item.
template <class Write>
ItemWrite onItemAsShown(ScheduleKind kind, const ScheduleItem& shown, const std::optional<ArchiveCallSite>& read, Write write)
{
    return OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        if (slot.Handle == 0) {
            if (LastArchiveStatus == ArchiveStatus::Ok)
                LastArchiveStatus = ArchiveStatus::Missing;
            return ItemWrite::Failed;
        }
        ItemWrite outcome = outcomeOf(ReadItemAgainLocked(slot, shown, read));
        if (outcome == ItemWrite::Done && !write(slot))
            outcome = ItemWrite::Failed;
        const std::int16_t status = LastArchiveStatus;
        VmxUnlock(slot.Handle, shown.key);
        close();
        LastArchiveStatus = status;
        return outcome;
    });
}

} // namespace

ItemWrite ChangeScheduleItem(ScheduleKind kind, const ScheduleItem& shown, double amount, const QString& dueDate)
{
    const int archive = ScheduleArchiveNumber(kind);
    const ArchiveCallSite lookUp{ArchiveOperation::Read, archive, firstPosition(kind)};
    const ArchiveCallSite rewrite{ArchiveOperation::Write, archive, firstPosition(kind) + 1};
    return onItemAsShown(kind, shown, lookUp, [&](auto& slot) {
        changed(slot.Write, slot.Read, amount, DateToYmd(dueDate));
        return ArchiveCallOk(rewrite, VmxPut(slot.Handle, shown.key, slot.Write, WriteMode::Replace));
    });
}

ItemWrite DeleteScheduleItem(ScheduleKind kind, const ScheduleItem& shown)
{
    // Nothing of the deletion is reported: its status is the caller's to tell.
    return onItemAsShown(kind, shown, std::nullopt, [&](auto& slot) {
        LastArchiveStatus = VmxDelete(slot.Handle, shown.key);
        return LastArchiveStatus == ArchiveStatus::Ok;
    });
}

QString ScheduleItemChangedText(bool deletion)
{
    return QStringLiteral("La scadenza è stata modificata da un'altra postazione dopo che è stata scelta: %1. L'elenco delle "
                          "scadenze è stato aggiornato.")
        .arg(deletion ? QStringLiteral("non è stata eliminata") : QStringLiteral("nulla è stato registrato"));
}

QString ScheduleItemRemovedText(bool deletion)
{
    return QStringLiteral("La scadenza è stata eliminata da un'altra postazione dopo che è stata scelta%1. L'elenco delle scadenze è "
                          "stato aggiornato.")
        .arg(deletion ? QString() : QStringLiteral(": nulla è stato registrato"));
}
