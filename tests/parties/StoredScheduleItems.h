#pragma once

#include "core/isam/ArchiveDump.h"
#include "parties/ScheduleItems.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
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

// Rewrites the item under `key` as `change` leaves its amount, due date and settlement date: as a
// collection settles it, an amount on account leaves the rest of it, or the change window moves it.
inline void RewriteStoredScheduleItem(ScheduleKind kind, const QString& key, const std::function<void(ScheduleItem&)>& change)
{
    OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        QString indexKey, primaryKey;
        auto& row = slot.Write;
        ASSERT_EQ(VmxGet(slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row), 0) << key.toStdString();
        ScheduleItem item{key, row.DocumentReference, row.DocumentDate, row.AccountCode, row.Amount, row.DueDate, row.SettlementDate, {}};
        change(item);
        row.Amount = item.amount;
        row.DueDate = item.dueDate;
        row.SettlementDate = item.settlementDate;
        if constexpr (requires { row.AccountAndDueDate; })
            row.AccountAndDueDate = row.AccountCode + row.DueDate;
        EXPECT_EQ(VmxPut(slot.Handle, key, row, WriteMode::Replace), 0) << key.toStdString();
        close();
    });
}

// Deletes the item under `key`, as another copy of the program does.
inline void RemoveStoredScheduleItem(ScheduleKind kind, const QString& key)
{
    OnSchedule(kind, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        EXPECT_EQ(VmxDelete(slot.Handle, key), 0) << key.toStdString();
        close();
    });
}

// The item under `key` settled on `date` ("yyyymmdd"), as a collection or a payment leaves it.
inline void SettleScheduleItem(ScheduleKind kind, const QString& key, const QString& date)
{
    RewriteStoredScheduleItem(kind, key, [&](ScheduleItem& item) { item.settlementDate = date; });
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
