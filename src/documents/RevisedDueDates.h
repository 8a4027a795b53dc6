#pragma once

#include "core/duedates/OpenItemsGeneration.h"
#include "documents/DocumentDueDates.h"
#include "documents/SameNumberEntries.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What a revision does to a document's due dates, decided in one place from what was read: the
// question before the lock is worded from it, and under the lock it is made again from what is
// read there and carried out. Nothing here reads or writes an archive.

// One due date of the document as its schedule holds it.
struct HeldDueDate {
    DueDateSchedule schedule;
    ScheduleItem item;
    bool settled() const { return !item.settlementDate.isEmpty(); }
    Money amount() const { return Money::fromDouble(item.amount); }
};
using HeldItems = std::vector<HeldDueDate>;

Money OpenSum(const HeldItems& held);
Money TotalOf(const HeldItems& held);
bool AnySettled(const HeldItems& held);
// One of them settled, or the open ones short of (or beyond) the document's amount.
bool PartlySettled(const HeldItems& held, Money documentAmount);

// Whose the due dates under the document's number and date are, as far as the books tell.
enum class DueDatesOwner {
    Own,
    AnotherDocument,  // the journal holds another document of the party that keeps its due dates there
    MoreThanOwed,     // more than the document's amount, one settled or its open item named elsewhere: its own not told apart
    Unclaimed,        // more than the document's amount, none settled, nothing else naming its open item: amounts raised or
                      // added by hand are not told from the open due dates a removed document of the number and date left
};

// The document's own among `held` (see ReadHeldDueDates), from what the journal tells: whether it
// holds another document of the party under the number and date (`another`), and whether other
// entries name its open item (`named`). All of them, or, when together they come to more than the
// document's amount while nothing else names its open item, its open ones when they alone come to
// its amount exactly (the settled ones settle a document of that number and date removed since).
// With the owner Unclaimed all of them, each maybe not its own; nothing when they cannot be told
// apart.
struct HeldOwnership {
    DueDatesOwner owner = DueDatesOwner::Own;
    HeldItems own;
};
HeldOwnership OwnershipOf(const DocumentDueDates& of, const HeldItems& held, bool another, bool named);

// What a revision reads to decide: the document as it was and as corrected, the box, and the
// schedules and journal as read (before the lock for the question, under it for the revision).
struct RevisionReading {
    DocumentDueDates old;
    DueDateRequest owed;          // the corrected document's, `anew` as the user answered
    QString partyCode;            // the corrected document's party
    bool fromTerms = false;       // "Registra anche nello scadenzario"
    bool supplier = false;
    HeldItems held;               // under the old party, number and date, in due-date order
    HeldOwnership ownership;
    ItemCollections collected;    // what other entries took off the old open item
    bool named = false;           // other entries name the old open item
    std::optional<PlannedOpenItems> terms;  // what the terms give the corrected amount, when read
};

// Whether the corrected document leaves the due dates as they stand without anything read: nothing
// they follow changed (the party, the number by its value, the date, the amount) and they are not
// asked anew from the terms.
bool KeepsDueDatesUnread(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                         bool supplier);
// Whether the plan needs the terms read: asked from them, or every due date settled (what rests is
// then put where the terms would).
bool RevisionNeedsTerms(bool fromTerms, const HeldItems& held);

enum class DueDatesWay {
    Keep,            // as they stand
    MoveToParty,     // another party takes the open ones as they stand
    Anew,            // the open ones deleted, the corrected document's made from the terms (or none)
    SpreadRest,      // the settled ones kept, what rests of the corrected amount owed
    LeaveShared,     // not told apart: left as they stand, what to update by hand said
    Refuse,
};

struct DueDateRewrite {
    HeldDueDate due;
    std::optional<Money> amount;  // another amount, or the one it has
};

// What the revision does, with the figures. Carried out in this order: the rewrites (under the
// corrected party, number and date), the settled record of what was collected on account, the
// deletions, the new open due dates; the notices are shown once the revision is committed.
struct DueDatesPlan {
    DueDatesWay way = DueDatesWay::Keep;
    QString refusal;
    std::vector<DueDateRewrite> rewritten;
    std::optional<PlannedOpenItems> onAccount;  // settled on `onAccountDate`
    QString onAccountDate;
    HeldItems removed;
    std::optional<PlannedOpenItems> written;
    QStringList leftNotices;   // shown as warnings
    QString replacedNotice;    // open due dates changed or removed by hand replaced: shown as information
    QString linesLeftNotice;   // shown as information
    // Whether the open due dates after it differ from those standing.
    bool changesOpenDueDates(const HeldItems& standing) const;
};

// With the owner MoreThanOwed, the box ticked, the party the same and `owed.anew` (the user said
// they are the document's own, AskDueDatesAnew), all of `held` are taken as its own.
DueDatesPlan PlanRevisedDueDates(const RevisionReading& reading);

// Texts shared with the removal: the document's number as its due dates give it, and with its date.
QString DueDatesNumber(bool supplier, const QString& reference);
QString DueDatesNumberAndDate(bool supplier, const QString& reference, const QString& documentDate);
QString HeldCauseText(DueDatesOwner owner, Money total, bool open, const DocumentDueDates& of, bool supplier);
Money Magnitude(Money amount);
