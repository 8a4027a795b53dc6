#pragma once

#include "parties/ScheduleItems.h"

// What became of a change or deletion of one item of a schedule.
enum class ItemWrite {
    Done,
    Changed,  // another copy of the program changed the item since it was read: nothing written
    Removed,  // another copy removed it: nothing written
    Failed,   // a call failed (reported, or its status returned)
};

// Gives the item `shown` (as the window read it) a new amount and due date ("dd/mm/yyyy"). The
// item is locked and read again first: one that another copy of the program changed or removed
// meanwhile is left as it is now, so that what that copy wrote (a settlement, an amount collected
// on account, a revision of its document) is never written over with what was read before. Members
// 1 to 3 and 6 are kept (member 7 of a bank receipt and the supplier's kind too), the
// account-and-due-date member follows the new due date, later members are cleared. The read and
// the rewrite are reported.
ItemWrite ChangeScheduleItem(ScheduleKind kind, const ScheduleItem& shown, double amount, const QString& dueDate);

// Deletes the item `shown`, locked and read again first: one another copy changed meanwhile stays.
// The status of a deletion that failed, the item's lock or read again included, is kept in
// LastArchiveStatus and not reported.
ItemWrite DeleteScheduleItem(ScheduleKind kind, const ScheduleItem& shown);

// The refusals of a change (or, with `deletion`, a deletion) of an item another copy of the
// program changed, or removed, after it was read.
QString ScheduleItemChangedText(bool deletion);
QString ScheduleItemRemovedText(bool deletion);
