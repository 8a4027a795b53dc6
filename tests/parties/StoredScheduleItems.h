#pragma once

#include "core/isam/ArchiveDump.h"
#include "parties/ScheduleItems.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

// Writes items into their schedule as the postings and the manual entry leave them (member 7 the
// account and the due date), each under its own key.
inline void PutScheduleItems(ScheduleKind kind, const std::vector<ScheduleItem>& items)
{
    OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        for (const ScheduleItem& item : items) {
            auto& row = slot.Write;
            row.clear();
            row.DocumentReference = item.reference;
            row.DocumentDate = item.documentDate;
            row.AccountCode = item.account;
            row.Amount = item.amount;
            row.DueDate = item.dueDate;
            row.SettlementDate = item.settlementDate;
            if constexpr (requires { row.AccountAndDueDate; })
                row.AccountAndDueDate = item.account + item.dueDate;
            if constexpr (requires { row.PaymentKind; })
                row.PaymentKind = item.paymentKind;
            EXPECT_EQ(VmxPut(slot.Handle, item.key, row, WriteMode::Insert), 0) << item.key.toStdString();
        }
        close();
    });
}

inline void PutScheduleItem(ScheduleKind kind, const ScheduleItem& item)
{
    PutScheduleItems(kind, {item});
}

inline QString ScheduleArchiveName(ScheduleKind kind)
{
    switch (kind) {
    case ScheduleKind::CustomerBankReceipt:
        return ArchiveFullName(ArchiveDefs::CustomerBankReceiptSchedule);
    case ScheduleKind::Supplier:
        return ArchiveFullName(ArchiveDefs::SupplierSchedule);
    case ScheduleKind::CustomerRemittance:
        break;
    }
    return ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule);
}

// The schedule's records as the dump tool prints them, key first.
inline QStringList StoredScheduleItems(ScheduleKind kind)
{
    QStringList lines;
    EXPECT_EQ(archive_dump::dump(ScheduleArchiveName(kind), lines), 0);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}
