#pragma once

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"

#include <QString>

#include <cstdint>
#include <functional>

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
};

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
