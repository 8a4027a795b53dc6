#pragma once

#include "parties/ScheduleItems.h"

#include <QString>

// The print of one schedule for a range of due dates: the listed items (ScheduleItemListed) due
// from the first date to the last, one line each, and the total of their amounts.
struct SchedulePrintChoices {
    ScheduleKind kind = ScheduleKind::CustomerRemittance;
    QString fromDate;  // "dd/mm/yyyy"
    QString toDate;
    bool preview = false;  // "Anteprima di stampa": to the preview, not straight to the printer
};

// Writes the document into the print preview's print control, then shows the preview or sends it
// to the printer. A scan that ends on a failed read is reported and the document ends without the
// total, so a print cut short is never taken for the whole schedule.
void PrintSchedule(const SchedulePrintChoices& choices);

// The line of one item as the print lays it out, `name` being its account's name.
QString SchedulePrintLine(ScheduleKind kind, const ScheduleItem& item, const QString& name);
