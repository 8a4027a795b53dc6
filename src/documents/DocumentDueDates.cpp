#include "documents/DocumentDueDates.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "core/text/SentenceList.h"
#include "documents/DocumentRows.h"
#include "documents/RevisedDueDates.h"
#include "documents/SameNumberEntries.h"
#include "parties/OpenItemLines.h"

#include <algorithm>
#include <optional>

namespace {

using namespace ArchiveOperation;

ArchiveCallSite siteOf(const DueDateSchedule& schedule, int operation)
{
    return {operation, ScheduleArchiveNumber(schedule.kind), schedule.position};
}

// `work` on the program-wide slot of the schedule.
template <class Work>
decltype(auto) onSlot(ScheduleKind kind, Work work)
{
    return OnSchedule(kind, [&](auto& slot, void (*)(), void (*)()) { return work(slot); });
}

bool supplierSchedules(const DueDateSchedules& schedules)
{
    return std::any_of(schedules.begin(), schedules.end(), [](const DueDateSchedule& s) { return s.kind == ScheduleKind::Supplier; });
}

bool refuse(const QString& text)
{
    ShowMessageAfterWork(text, MessageStyle::Exclamation, QStringLiteral("Errore"));
    return false;
}

// The document's due dates in each schedule as one read finds them, in due-date order: the
// party's, under its reference and date, of the sign of its amount. The schedules stay open, as
// the generation keeps them. False when a schedule could not be opened or read (reported).
bool scanHeld(const DocumentDueDates& of, const DueDateSchedules& schedules, HeldItems& held)
{
    const bool negative = of.amount < Money();
    for (const DueDateSchedule& schedule : schedules) {
        KeepArchiveOpen(ScheduleArchive(schedule.kind));
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        const bool read = onSlot(schedule.kind, [&](auto& slot) {
            auto& row = slot.Read;
            const std::int16_t scanned = VmxScan(slot.Handle, 3, of.customerCode, row, [&](const QString& key) {
                if (row.AccountCode != of.customerCode)
                    return false;
                if (SameDocument(schedule.kind, DueDateIdentity(schedule.kind, row.AccountCode, row.DocumentReference, row.DocumentDate),
                                 DueDateIdentity(schedule.kind, of.customerCode, of.reference, of.documentDate))
                    && (row.Amount < 0) == negative)
                    held.push_back({schedule, ScheduleItemOf(key, row)});
                return true;
            });
            return scanned == ArchiveStatus::Ok || scanned == ArchiveStatus::NotFound || ArchiveCallOk(siteOf(schedule, Read), scanned);
        });
        if (!read)
            return false;
    }
    std::stable_sort(held.begin(), held.end(),
                     [](const HeldDueDate& a, const HeldDueDate& b) { return a.item.dueDate < b.item.dueDate; });
    return true;
}

// Inside the unit: each due date locked (until the unit ends) and read again. One that another
// copy changed or removed since it was read refuses the whole, said after the unit.
bool lockHeld(const HeldItems& held)
{
    for (const HeldDueDate& due : held) {
        const ItemAgain again =
            onSlot(due.schedule.kind, [&](auto& slot) { return ReadItemAgainLocked(slot, due.item, siteOf(due.schedule, Read)); });
        if (again == ItemAgain::Changed || again == ItemAgain::Removed)
            return refuse(DueDateChangedMeanwhileText(again == ItemAgain::Removed));
        if (again == ItemAgain::Failed)
            return false;
    }
    return true;
}

void unlock(const HeldItems& held)
{
    for (const HeldDueDate& due : held)
        onSlot(due.schedule.kind, [&](auto& slot) { return VmxUnlock(slot.Handle, due.item.key); });
}

// The open item the collections and payments of the document's due dates name, an invoice's lines
// too.
QString openItemOf(const DocumentDueDates& of, bool supplier)
{
    return OpenItemReferenceOf(of.customerCode, of.documentDate, DueDatesNumber(supplier, of.reference));
}

// Whose the due dates `held` are (OwnershipOf), from the journal: whether other entries than
// `ownEntries` name the open item is read when it tells, unless `named` already says. False when
// the journal could not be read (reported).
bool readOwnership(const DocumentDueDates& of, const HeldItems& held, bool supplier, const std::vector<QString>& ownEntries,
                   std::optional<bool> named, HeldOwnership& ownership)
{
    bool another = false, namedNow = named.value_or(false);
    if (!held.empty() && !AnotherDocumentOfTheNumber(of, supplier, ownEntries, another))
        return false;
    if (!named && !held.empty() && !another && Magnitude(TotalOf(held)) > Magnitude(of.amount)
        && !OtherEntriesNameTheItem(openItemOf(of, supplier), ownEntries, namedNow))
        return false;
    ownership = OwnershipOf(of, held, another, namedNow);
    return true;
}

// The document's amount is said once: by the cause when its due dates came to more.
QString leftByRemovalText(DueDatesOwner owner, const DocumentDueDates& removed, const HeldItems& held, bool supplier)
{
    const QString amount = owner == DueDatesOwner::AnotherDocument
                             ? QStringLiteral(" (il documento era di %1)").arg(DocumentAmountText(Magnitude(removed.amount)))
                             : QString();
    return QStringLiteral("Il documento è stato eliminato, ma le scadenze %1 sono rimaste come erano: %2. Eliminare in Scadenzari, "
                          "Variazione, quelle ancora aperte di questo documento%3.")
        .arg(DueDatesNumberAndDate(supplier, removed.reference, removed.documentDate), HeldCauseText(owner, OpenSum(held), true, removed, supplier),
             amount);
}

// Said once the unit is committed: nothing of it is so when the unit rolls back.
void sayLeft(const QString& text)
{
    ShowNoticeAfterCommit(text, MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
}

bool remove(const HeldDueDate& due)
{
    return onSlot(due.schedule.kind,
                  [&](auto& slot) { return ArchiveCallOk(siteOf(due.schedule, Delete), VmxDelete(slot.Handle, due.item.key)); });
}

bool removeOpen(const HeldItems& held)
{
    return std::all_of(held.begin(), held.end(), [](const HeldDueDate& due) { return due.settled() || remove(due); });
}

// The due date as it is now, its members kept, under the party, reference and date of `now`
// and, when given, with another amount.
bool rewrite(const HeldDueDate& due, const DocumentDueDates& now, std::optional<Money> amount)
{
    return onSlot(due.schedule.kind, [&](auto& slot) {
        QString indexKey, primaryKey;
        if (!ArchiveCallOk(siteOf(due.schedule, Read), VmxGet(slot.Handle, 0, ReadMode::Equal, due.item.key, indexKey, primaryKey, slot.Read)))
            return false;
        slot.Write = slot.Read;
        slot.Write.AccountCode = now.customerCode;
        if constexpr (requires { slot.Write.AccountAndDueDate; })
            slot.Write.AccountAndDueDate = now.customerCode + slot.Write.DueDate;
        slot.Write.DocumentReference = now.reference;
        slot.Write.DocumentDate = now.documentDate;
        if (amount)
            slot.Write.Amount = amount->toDouble();
        return ArchiveCallOk(siteOf(due.schedule, Write), VmxPut(slot.Handle, due.item.key, slot.Write, WriteMode::Replace));
    });
}

// What a revision's plan is made from, read under the old party, number and date: the due dates
// (locked first, `locked`) and whose they are; then what was collected and the terms. False when a
// read failed (reported) or a due date changed since it was read (refused, said after the unit).
bool readHeldOwnership(RevisionReading& r, const DueDateSchedules& schedules, const std::vector<QString>& ownEntries, bool locked)
{
    r.supplier = supplierSchedules(schedules);
    return scanHeld(r.old, schedules, r.held) && (!locked || lockHeld(r.held))
        && OtherEntriesNameTheItem(openItemOf(r.old, r.supplier), ownEntries, r.named)
        && readOwnership(r.old, r.held, r.supplier, ownEntries, r.named, r.ownership);
}

bool readCollectedAndTerms(RevisionReading& r, const std::vector<QString>& ownEntries)
{
    return CollectedOnTheItem(openItemOf(r.old, r.supplier), ownEntries, r.supplier, r.collected)
        && (!RevisionNeedsTerms(r.fromTerms, r.held)
            || PlanOpenItemsFromPaymentTerms(r.owed.partyName, r.owed.amount, r.owed.documentDate, r.owed.paymentTerms, r.terms));
}

bool readRevision(RevisionReading& r, const DueDateSchedules& schedules, const std::vector<QString>& ownEntries, bool locked)
{
    return readHeldOwnership(r, schedules, ownEntries, locked) && readCollectedAndTerms(r, ownEntries);
}

// The plan carried out inside the unit.
bool carryOut(const DueDatesPlan& plan, const RevisionReading& r)
{
    if (plan.way == DueDatesWay::Refuse)
        return refuse(plan.refusal);
    const DocumentDueDates now{r.partyCode, r.owed.reference, r.owed.documentDate, r.owed.amount};
    for (const DueDateRewrite& rewritten : plan.rewritten) {
        if (!rewrite(rewritten.due, now, rewritten.amount))
            return false;
    }
    if (plan.onAccount && !WritePlannedOpenItems(*plan.onAccount, r.owed.reference, r.owed.documentDate, plan.onAccountDate))
        return false;
    if (!removeOpen(plan.removed))
        return false;
    if (plan.written && !WritePlannedOpenItems(*plan.written, r.owed.reference, r.owed.documentDate))
        return false;
    for (const QString& notice : plan.leftNotices)
        sayLeft(notice);
    if (!plan.replacedNotice.isEmpty())
        ShowNoticeAfterCommit(plan.replacedNotice, MessageStyle::Information, QStringLiteral("ATTENZIONE"));
    if (!plan.linesLeftNotice.isEmpty())
        ShowNoticeAfterCommit(plan.linesLeftNotice, MessageStyle::Information, QStringLiteral("ATTENZIONE"));
    return true;
}

} // namespace

DocumentIdentity IdentityOf(const DocumentDueDates& dueDates, bool supplier)
{
    return DueDateIdentity(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, dueDates.customerCode, dueDates.reference,
                           dueDates.documentDate);
}

HeldDueDates ReadHeldDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldItems held;
    HeldOwnership ownership;
    if (!scanHeld(dueDates, schedules, held)
        || !readOwnership(dueDates, held, supplierSchedules(schedules), {dueDates.entryNumber}, std::nullopt, ownership))
        return HeldDueDates::Unread;
    if (ownership.owner != DueDatesOwner::Own)
        return HeldDueDates::NotOwnAlone;
    return PartlySettled(ownership.own, dueDates.amount) ? HeldDueDates::PartlySettled : HeldDueDates::Own;
}

bool RemoveOpenDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldItems held;
    HeldOwnership ownership;
    const bool supplier = supplierSchedules(schedules);
    bool done = scanHeld(dueDates, schedules, held) && lockHeld(held);
    // The settled due dates stay whoever's they are: only the open ones must be the document's own.
    const bool open = std::any_of(held.begin(), held.end(), [](const HeldDueDate& due) { return !due.settled(); });
    done = done && (!open || readOwnership(dueDates, held, supplier, {dueDates.entryNumber}, std::nullopt, ownership));
    // Open due dates no more than the document, or that nothing settled and nothing else claims,
    // go whichever way they came.
    if (ownership.owner == DueDatesOwner::MoreThanOwed && Magnitude(OpenSum(held)) <= Magnitude(dueDates.amount))
        ownership = {DueDatesOwner::Own, held};
    if (done && ownership.owner != DueDatesOwner::Own && ownership.owner != DueDatesOwner::Unclaimed)
        sayLeft(leftByRemovalText(ownership.owner, dueDates, held, supplier));
    else if (done)
        done = removeOpen(ownership.own);
    unlock(held);
    return done;
}

bool ReviseDueDates(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                    const DueDateSchedules& schedules, const QString& correctedEntry)
{
    if (KeepsDueDatesUnread(old, owed, partyCode, fromTerms, supplierSchedules(schedules)))
        return true;
    RevisionReading reading;
    reading.old = old;
    reading.owed = owed;
    reading.partyCode = partyCode;
    reading.fromTerms = fromTerms;
    bool done = readRevision(reading, schedules, {old.entryNumber, correctedEntry}, true);
    done = done && carryOut(PlanRevisedDueDates(reading), reading);
    unlock(reading.held);
    return done;
}

bool AskDueDatesAnew(const DocumentDueDates& old, const DueDateRequest& owed, const DueDateSchedules& schedules)
{
    // Asked of a revision that, unticked, would leave the due dates as they stand, or of one whose
    // due dates come to more than the document's amount with nothing telling them apart, the party
    // the same: what it would do if the user said Yes.
    RevisionReading reading;
    reading.old = old;
    reading.owed = owed;
    reading.owed.anew = true;
    reading.fromTerms = true;
    if (FindAccountByName(owed.partyName, reading.partyCode) != ArchiveStatus::Ok
        || !readHeldOwnership(reading, schedules, {old.entryNumber}, false))
        return false;
    const bool unchanged = KeepsDueDatesUnread(old, owed, reading.partyCode, false, reading.supplier);
    if (!unchanged && (reading.ownership.owner != DueDatesOwner::MoreThanOwed || reading.partyCode != old.customerCode))
        return false;
    if (!readCollectedAndTerms(reading, {old.entryNumber}))
        return false;
    const DueDatesPlan plan = PlanRevisedDueDates(reading);
    if (plan.way == DueDatesWay::Keep || plan.way == DueDatesWay::Refuse || !plan.written)
        return false;
    QStringList instalments;
    for (const DueInstalment& instalment : plan.written->plan.instalments)
        instalments << QStringLiteral("%1 al %2").arg(DocumentAmountText(Magnitude(instalment.amount)), YmdToDate(instalment.dueDate));
    return ShowMessage(QStringLiteral("Le scadenze aperte del documento %1 non sono quelle che gli danno le condizioni di pagamento: %2. "
                                      "Sostituirle con queste ?")
                           .arg(DueDatesNumberAndDate(reading.supplier, old.reference, old.documentDate), SentenceList(instalments)),
                       MessageStyle::QuestionNo, QString())
        == MessageResult::Yes;
}

bool DueDatesFromTermsAtFirst(HeldDueDates held)
{
    return held == HeldDueDates::Own;
}

QString DueDateChangedMeanwhileText(bool removed)
{
    return QStringLiteral("Una scadenza del documento è stata %1 da un'altra postazione durante l'operazione: nulla è stato registrato "
                          "e il documento resta com'era. Ripetere l'operazione per tenere conto della %2.")
        .arg(removed ? QStringLiteral("eliminata") : QStringLiteral("modificata"),
             removed ? QStringLiteral("eliminazione") : QStringLiteral("modifica"));
}
