#pragma once

#include "parties/ScheduleItems.h"

#include <QString>
#include <QStringList>
#include <vector>

// The open items with a negative amount (what credit notes leave) that a customer still has in
// "sd" or a supplier in "sf", and their removal after a collection or a payment.

struct CreditNoteLine {
    QString text;  // 51 columns: number, date, amount, the item's key last
    ScheduleItem item;
};

// The account's open negative items in due-date order. Unreadable items are passed over.
std::vector<CreditNoteLine> OpenCreditNoteItems(ScheduleKind kind, const QString& account);

// Deletes the items `listed` (as they were listed) from the schedule, each locked and read again
// first. One that another copy of the program changed meanwhile stays as it is now, said in words;
// one it removed is gone as asked. Another deletion that fails is reported; the others go on.
// False when any was not deleted.
bool RemoveCreditNoteItems(ScheduleKind kind, const std::vector<ScheduleItem>& listed);

// The words for a listed item another copy changed before its deletion.
QString CreditNoteItemChangedText(ScheduleKind kind, const ScheduleItem& listed);
