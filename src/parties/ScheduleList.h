#pragma once

#include "parties/ScheduleItems.h"

#include <QString>
#include <vector>

// The lines of a schedule in the list of the view ("Scadenzario") and of the change window.
enum class ScheduleLayout {
    View,    // at most 500 lines after the one due on the from-date
    Change,  // at most 1000; the reference two columns wider, the item's key at the end
};

// One line of the list with the item it shows, as it was read. `text` is stored as the list takes
// it, every "&" doubled; the windows act on the row's own item, never on positions of its text.
struct ScheduleRow {
    QString text;
    ScheduleItem item;
};

// The rows of the schedule's listed items (ScheduleItemListed) due on `fromDate` ("dd/mm/yyyy") or
// later, in due-date order: an item due on the from-date itself first, which the limit does not
// count, then up to the layout's limit more. A failed read ends the rows without a message.
std::vector<ScheduleRow> FillScheduleList(ScheduleKind kind, const QString& fromDate, ScheduleLayout layout);

// The list's heading for the schedule in the layout.
QString ScheduleListHeading(ScheduleKind kind, ScheduleLayout layout);

// The line of one item (before the "&" are doubled), `name` being its account's name.
QString ScheduleListLine(ScheduleKind kind, ScheduleLayout layout, const ScheduleItem& item, const QString& name);
