/*
 * Reads the schedules of due dates through one routine that opens the chosen archive, walks an
 * index from a starting key and closes it again. Each record is turned into an item of its own
 * before the visitor sees it, so the visitor does not depend on the shared read buffer. A visitor
 * returning false ends the walk, which is how the account scan stops.
 */
#include "parties/ScheduleItems.h"

namespace {

constexpr int DueDateIndex = 5;
constexpr int AccountAndDueDateIndex = 7;

// Opens the schedule, scans `index` from `from` and closes it, keeping the scan's status.
std::int16_t scan(ScheduleKind kind, int index, const QString& from, const std::function<bool(const ScheduleItem&)>& visit)
{
    return OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        // Nothing was opened, so the close is skipped too.
        if (slot.Handle == 0)
            return ArchiveStatus::NotFound;
        auto& row = slot.Read;
        const std::int16_t status = VmxScan(slot.Handle, index, from, row,
                                            [&](const QString& key) { return visit(ScheduleItemOf(key, row)); });
        close();
        // Set after the close, so that callers find the scan's status here whatever the close
        // left.
        LastArchiveStatus = status;
        return status;
    });
}

} // namespace

const ArchiveDefinition& ScheduleArchive(ScheduleKind kind)
{
    switch (kind) {
    case ScheduleKind::CustomerBankReceipt:
        return ArchiveDefs::CustomerBankReceiptSchedule;
    case ScheduleKind::Supplier:
        return ArchiveDefs::SupplierSchedule;
    case ScheduleKind::CustomerRemittance:
        break;
    }
    return ArchiveDefs::CustomerRemittanceSchedule;
}

int ScheduleArchiveNumber(ScheduleKind kind)
{
    return ScheduleArchive(kind).Number;
}

bool ScheduleItemListed(ScheduleKind kind, const ScheduleItem& item)
{
    return kind == ScheduleKind::CustomerBankReceipt || item.settlementDate.isEmpty();
}

std::int16_t ScanByDueDate(ScheduleKind kind, const QString& fromYmd, const std::function<bool(const ScheduleItem&)>& visit)
{
    return scan(kind, DueDateIndex, fromYmd, visit);
}

std::int16_t ScanAccountItems(ScheduleKind kind, const QString& account, const std::function<void(const ScheduleItem&)>& visit)
{
    if (kind == ScheduleKind::CustomerBankReceipt)
        return ArchiveStatus::Ok;
    // The starting key is the account code without a date, which sorts ahead of all its dated
    // entries: "00012" comes before "0001220240131". The scan therefore begins at the account's
    // earliest due date.
    return scan(kind, AccountAndDueDateIndex, account, [&](const ScheduleItem& item) {
        if (item.account != account)
            return false;
        visit(item);
        return true;
    });
}
