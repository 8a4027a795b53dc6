#pragma once

#include "core/money/Money.h"
#include "documents/DocumentDraft.h"
#include "parties/ScheduleItems.h"

#include <QString>
#include <vector>

// The due dates a document wrote into its party's schedules: those of the party, the document
// reference and the document date.
struct DocumentDueDates {
    QString customerCode;  // the party's code, a supplier's too
    QString reference;     // a customer's RegisterAndNumber, a supplier's six-digit number
    QString documentDate;  // "yyyymmdd"
    Money amount{};        // what the document gave them: its total, negated for a credit note
};

// A schedule the party's due dates stand in, and where the calls on them are reported: the
// deletion of a due date, its lock and its rewrite all at `position`.
struct DueDateSchedule {
    ScheduleKind kind;
    int position = 0;
};
using DueDateSchedules = std::vector<DueDateSchedule>;

// Whether a collection or payment settled part of them: one of them is settled, or the open ones no
// longer add up to the document's amount (an amount on account leaves its due date open with the
// rest). Read without a lock.
bool DueDatesPartlySettled(const DocumentDueDates& dueDates, const DueDateSchedules& schedules);

// Deletes those still open and keeps the settled ones: they record money already collected. False
// at the first deletion that failed (reported).
bool RemoveOpenDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules);

// Inside the unit of work of a revision, under the posting lock: gives the schedules the due
// dates of the corrected document `owed` (of the party `partyCode`), each due date of `old` read
// and written under its record lock.
// - Nothing of `old` settled: its open due dates go and, when `fromTerms`, the corrected document's
//   come from its terms; otherwise it has none.
// - Part of `old` settled: no money owed is lost and none collected is owed again. The settled due
//   dates stay (they take the corrected number and date); what stays open is the corrected amount
//   less the part settled, the amount less its open due dates. With `fromTerms` it is shared among
//   the due dates the terms give the corrected amount that no settled due date falls on;
//   otherwise the open due dates keep their dates and amounts, the difference shared among them
//   (what was collected on account of one stays off it). Each way the other way when the first
//   gives no due date, and, when neither does, a new open due date on the last one's date takes
//   it. Refused, with a message after the unit, when the corrected document names another party
//   or owes less than the part settled.
// False when refused or an archive call failed (reported): the unit is then rolled back.
[[nodiscard]] bool ReviseDueDates(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode,
                                  bool fromTerms, const DueDateSchedules& schedules);

// The refusals of ReviseDueDates, for a customer's document or a supplier's (`supplier`).
QString SettledPartyChangedText(bool supplier);
QString TotalBelowSettledText(Money settled);
