#pragma once

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The three schedules of due dates of the chosen company and year.
enum class ScheduleKind {
    CustomerRemittance,   // "sd": customers paying by direct remittance
    CustomerBankReceipt,  // "st": customers paying by bank receipt
    Supplier,             // "sf"
};

// One due date as the schedule windows read it.
struct ScheduleItem {
    QString key;             // eight digits
    QString reference;       // member 1: the document reference
    QString documentDate;    // "yyyymmdd"
    QString account;         // the account code
    double amount = 0;
    QString dueDate;         // "yyyymmdd"
    QString settlementDate;  // empty while open
    QString paymentKind;     // suppliers: "rd" or "rb"
    bool operator==(const ScheduleItem&) const = default;
};
Q_DECLARE_METATYPE(ScheduleItem)

// The item `row` holds, read under `key`.
template <class R>
ScheduleItem ScheduleItemOf(const QString& key, const R& row)
{
    ScheduleItem item{key, row.DocumentReference, row.DocumentDate, row.AccountCode, row.Amount, row.DueDate, row.SettlementDate, {}};
    if constexpr (requires { row.PaymentKind; })
        item.paymentKind = row.PaymentKind;
    return item;
}

// The schedule's archive, and its number in the status reports: 17, 18 or 19.
const ArchiveDefinition& ScheduleArchive(ScheduleKind kind);
int ScheduleArchiveNumber(ScheduleKind kind);

// Whether the windows list and print the item: an open one, and every bank receipt (nothing
// settles a bank receipt in its schedule).
bool ScheduleItemListed(ScheduleKind kind, const ScheduleItem& item);

// Visits the items of the schedule in due-date order, from the first one due on `fromYmd` or later,
// until `visit` returns false. The schedule is opened for the scan and closed after it (failures
// of either are reported by the open and close). Returns 1 at the end of the schedule, 0 when
// `visit` ended the scan, another status when a read failed (not reported); 1 too when the schedule
// could not be opened (its open reported that) and nothing was read.
std::int16_t ScanByDueDate(ScheduleKind kind, const QString& fromYmd, const std::function<bool(const ScheduleItem&)>& visit);

// The same over the account's items of "sd" or "sf", in due-date order; the scan stops at the
// first item of another account. The bank receipts keep no index on account and due date: 0 at once.
std::int16_t ScanAccountItems(ScheduleKind kind, const QString& account, const std::function<void(const ScheduleItem&)>& visit);

// Calls `work` with the schedule's program-wide slot and its open and close procedures.
template <class Work>
decltype(auto) OnSchedule(ScheduleKind kind, Work&& work)
{
    switch (kind) {
    case ScheduleKind::CustomerBankReceipt:
        return work(CustomerBankReceiptSchedule, OpenCustomerBankReceiptSchedule, CloseCustomerBankReceiptSchedule);
    case ScheduleKind::Supplier:
        return work(SupplierSchedule, OpenSupplierSchedule, CloseSupplierSchedule);
    case ScheduleKind::CustomerRemittance:
        break;
    }
    return work(CustomerRemittanceSchedule, OpenCustomerRemittanceSchedule, CloseCustomerRemittanceSchedule);
}

// How a due date read before stands once its record lock is held: as it was read, changed by
// another copy of the program since (its amount, due date, settlement or document), removed, or
// unknown because the lock or the read failed (reported).
enum class ItemAgain { AsRead, Changed, Removed, Failed };

// Takes the record lock of the item `read` in the schedule's slot (the schedule open), then reads
// the item again by its key into the slot's read buffer, for a write to start from what it holds
// now. A lock or a read that fails is reported at `site` (kept in LastArchiveStatus only, without
// one). The lock stays taken when it was granted (inside a unit of work until the unit ends), for
// the caller to write and let it go.
template <class Slot>
ItemAgain ReadItemAgainLocked(Slot& slot, const ScheduleItem& read, const std::optional<ArchiveCallSite>& site)
{
    const auto failed = [&site](std::int16_t status) {
        LastArchiveStatus = status;
        if (site)
            ReportArchiveError(*site);
        return ItemAgain::Failed;
    };
    const std::int16_t locked = WaitForRecordLock(slot.Handle, read.key);
    if (locked != ArchiveStatus::Ok)
        return failed(locked);
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(slot.Handle, 0, ReadMode::Equal, read.key, indexKey, primaryKey, slot.Read);
    LastArchiveStatus = status;
    if (status == ArchiveStatus::NotFound)
        return ItemAgain::Removed;
    if (status != ArchiveStatus::Ok)
        return failed(status);
    return ScheduleItemOf(read.key, slot.Read) == read ? ItemAgain::AsRead : ItemAgain::Changed;
}
