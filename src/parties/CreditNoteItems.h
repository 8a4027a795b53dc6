#pragma once

#include "parties/ScheduleItems.h"

#include <QString>
#include <QStringList>
#include <vector>

// The open items with a negative amount (what credit notes leave) that a customer still has in
// "sd" or a supplier in "sf", and their removal after a collection or a payment.

struct CreditNoteLine {
    QString text;  // 51 columns: number, date, amount, the item's key last
    QString key;
};

// The account's open negative items in due-date order. Unreadable items are passed over.
std::vector<CreditNoteLine> OpenCreditNoteItems(ScheduleKind kind, const QString& account);

// Deletes the items under `keys` from the schedule. A deletion that fails is reported and the
// others go on; false when any failed.
bool RemoveCreditNoteItems(ScheduleKind kind, const QStringList& keys);
