#pragma once

#include "parties/ScheduleItems.h"

// Gives the item under `key` a new amount and due date ("dd/mm/yyyy"). The item is read again
// under its record lock, so what another copy of the program wrote meanwhile (a settlement) stays;
// members 1 to 3 and 6 are kept (member 7 of a bank receipt and the supplier's kind too), the
// account-and-due-date member follows the new due date, later members are cleared. The read and
// the rewrite are reported; an item no longer there is reported and nothing is written. False when
// nothing was written.
bool ChangeScheduleItem(ScheduleKind kind, const QString& key, double amount, const QString& dueDate);

// Deletes the item under `key`; the status is returned (and kept in LastArchiveStatus), not reported.
std::int16_t DeleteScheduleItem(ScheduleKind kind, const QString& key);
