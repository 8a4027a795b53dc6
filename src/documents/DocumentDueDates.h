#pragma once

#include "core/money/Money.h"
#include "documents/DocumentDraft.h"
#include "parties/OpenItemLines.h"
#include "parties/ScheduleItems.h"

#include <QString>
#include <vector>

// The due dates a document wrote into its party's schedules: those of the party, the document
// reference (compared as the collections compare it: the number by its value, a customer's register
// digit too, so that one typed by hand without zeros is found) and the document date, and of the
// sign of its amount (a credit note's are negative, an invoice's positive: under one number and
// date the one are never the other's).
struct DocumentDueDates {
    QString customerCode;  // the party's code, a supplier's too
    QString reference;     // a customer's RegisterAndNumber, a supplier's six-digit number
    QString documentDate;  // "yyyymmdd"
    Money amount{};        // what the document gave them: its total, negated for a credit note
    QString entryNumber{};  // the document's own entry: the journal's lines of it are not another document's
};

// The document the due dates are of, as the schedule of a customer's (or a `supplier`'s) names it.
DocumentIdentity IdentityOf(const DocumentDueDates& dueDates, bool supplier);

// A schedule the party's due dates stand in, and where the calls on them are reported: the
// deletion of a due date, its lock and its rewrite all at `position`.
struct DueDateSchedule {
    ScheduleKind kind;
    int position = 0;
};
using DueDateSchedules = std::vector<DueDateSchedule>;

// How the schedules hold a document's due dates, read without a lock for its revision window.
// They are its own unless the journal holds another document of the party whose due dates go
// under the same number and date with the same sign, or together they come to more than the
// document's amount: then the schedule cannot tell which are its own (another document's, a
// removed document's left settled or open, an amount raised or added by hand). Its open due dates
// alone are its own when one is settled, no other entry names the item and the open ones make up
// its amount exactly: the settled ones are then a removed document's.
enum class HeldDueDates {
    Own,            // its own, none settled, adding up to its amount (or none at all)
    PartlySettled,  // its own; one is settled, or the open ones no longer add up to its amount
                    // (an amount on account leaves its due date open with the rest, an amount
                    // lowered by hand)
    NotOwnAlone,    // not told apart from what else stands under its number and date
    Unread,         // a read failed (reported)
};
HeldDueDates ReadHeldDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules);

// Asked on the confirmation of a revision whose box is ticked, before any lock: when the corrected
// document `owed` leaves the party, number, date and amount as `old` had them, its due dates stay
// as they stand; when the revision's plan (RevisedDueDates.h) made as if the user asked for them
// anew would leave other open due dates than those standing (changed, added or deleted by hand,
// made by other terms), the user is asked whether to make them anew from the terms, with the due
// dates the plan writes (style 292, on No): less what the journal shows collected or paid on the
// document, none of them standing too. Asked the same, whatever the corrected document changes,
// when its due dates come to more than its amount and nothing tells them apart (one settled, or
// other entries naming its open item: a due date raised by hand), the party the same: Yes takes
// them as its own and makes them what it owes. True for Yes, for `owed.anew`. Nothing is asked
// when the due dates cannot be read or are another document's too, the terms make none, or an
// amount on account stands on an open due date (it left it as the collection chose).
bool AskDueDatesAnew(const DocumentDueDates& old, const DueDateRequest& owed, const DueDateSchedules& schedules);

// Whether the revision window opens with "Registra anche nello scadenzario" ticked: only when the
// due dates were read, are told apart as its own and none of them is settled (its open due dates
// alone, beside a removed document's settled ones, count), so that a confirmation left as it
// opens keeps the due dates as they stand.
bool DueDatesFromTermsAtFirst(HeldDueDates held);

// Inside the unit of work of a removal, under the posting lock, before the document's entry goes:
// deletes its due dates still open, each locked and read again first, and keeps the settled ones
// (they record money already collected). Open due dates it cannot tell from another's (the
// journal holds another document of the party under its number and date, or they come to more
// than its amount while one under its number and date is settled or other entries name its open
// item) are all left as they stand, and once the removal is committed the user is told which to
// delete by hand. Refused, with a message after the unit, when one changed since it was read;
// false then, or when an archive call failed (reported).
[[nodiscard]] bool RemoveOpenDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules);

// Inside the unit of work of a revision, under the posting lock: gives the schedules the due
// dates of the corrected document `owed` (of the party `partyCode`, posted as `correctedEntry`),
// each due date of `old` locked and read again before it is written, as the revision's plan made
// from what is read there says (PlanRevisedDueDates):
// - The party, number, date and amount as `old` had them: the due dates stay as they stand, as
//   the user may have put them right by hand, whatever `fromTerms`; with `fromTerms` and
//   `owed.anew` (AskDueDatesAnew) as follows all the same.
// - Nothing of `old` settled: its open due dates go and, when `fromTerms`, the corrected document's
//   come from its terms; otherwise it has none, unless it names another party: that party takes
//   the open due dates as they stand (their dates and amounts, the difference of a corrected total
//   shared among them).
// - Part of `old` settled, its open due dates short of its amount, or the journal showing
//   something collected or paid on it (also with none of its due dates left): no money owed is
//   lost and none collected is owed again. The settled due dates stay (they take the corrected number and
//   date); what stays open is the corrected amount less the part the books show settled: the due
//   dates settled and the amounts on account (what collections and payments naming it took
//   beyond them, as collected whatever the open due dates were changed to by hand), not what was
//   lowered by hand. With `fromTerms` it is shared among
//   the due dates the terms give the corrected amount that no settled due date falls on;
//   otherwise the open due dates keep their dates and amounts, the difference shared among them
//   (what was collected on account of one stays off it). Each way the other way when the first
//   gives no due date, and, when neither does, a new open due date on the last one's date takes
//   it. Refused, with a message after the unit, when the corrected document owes less than the
//   part settled, or names another party while a due date is settled or an amount on account was
//   collected; with the open due dates only lowered by hand, another party takes the due dates as
//   when nothing is settled. A number or date corrected while an amount on account stands: what
//   was collected on account is written as a settled due date of the corrected document (on the
//   day of the last collection), as the lines that took it stay on the old number and date.
// - Due dates above its amount, none settled and no other entry naming its open item: with
//   `fromTerms` as nothing settled (whoever's the open ones were, the schedule then owes what the
//   journal does); otherwise as the next.
// - Above its amount, one settled or other entries naming its open item, `fromTerms`, `owed.anew`
//   and the party the same (the user said they are its own, AskDueDatesAnew): all of them taken as
//   its own, as the one before.
// - Not its own alone (ReadHeldDueDates): every due date under its number and date is left as it
//   stands and none is written; when the due dates of the corrected document differ from them
//   (another party, number, date or amount, or due dates asked from the terms) the user is told,
//   once the revision is committed, which to update by hand and, when they were asked from the
//   terms, the due dates the terms give the corrected document. Refused, with a message after the
//   unit, when the corrected document names another party while one of those due dates is settled
//   or other entries name the open item, or, when they come to more than its amount, owes less than
//   what the books show settled under its number and date (the due dates settled, or what
//   collections and payments naming it took, whichever is more).
// Open due dates of its own that owed other than what the books show it owed (changed or removed
// by hand) and that the revision replaces are told once committed, with what they now owe, unless
// the user was asked.
// A document, invoice or credit note, whose number or date is corrected (the party the same),
// whose open item lines of other entries name, says once committed that those lines stay on the
// old number and date, and how to join them to the document.
// Refused, with a message after the unit, when a due date changed or went since it was read.
// False when refused or an archive call failed (reported): the unit is then rolled back.
[[nodiscard]] bool ReviseDueDates(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode,
                                  bool fromTerms, const DueDateSchedules& schedules, const QString& correctedEntry);

// The refusals of ReviseDueDates, for a customer's document or a supplier's (`supplier`).
QString SettledPartyChangedText(bool supplier);
QString OnAccountPartyChangedText(Money onAccount, bool supplier);
QString TotalBelowSettledText(Money settled);
// The refusal of a revision or removal one of whose due dates another copy changed (or, with
// `removed`, removed) meanwhile.
QString DueDateChangedMeanwhileText(bool removed);
