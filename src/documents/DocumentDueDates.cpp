#include "documents/DocumentDueDates.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/dates/DateForms.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "core/text/SentenceList.h"
#include "documents/DocumentRows.h"
#include "documents/SameNumberEntries.h"
#include "parties/OpenItemLines.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <tuple>

namespace {

using namespace ArchiveOperation;

// One due date of the document as its schedule holds it.
struct HeldDueDate {
    DueDateSchedule schedule;
    ScheduleItem item;
    bool settled() const { return !item.settlementDate.isEmpty(); }
    Money amount() const { return Money::fromDouble(item.amount); }
};
using HeldItems = std::vector<HeldDueDate>;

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
                if (SameDocumentReference(schedule.kind, row.DocumentReference, of.reference) && row.DocumentDate == of.documentDate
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

Money openSum(const HeldItems& held)
{
    Money sum;
    for (const HeldDueDate& due : held)
        sum += due.settled() ? Money() : due.amount();
    return sum;
}

Money totalOf(const HeldItems& held)
{
    Money total;
    for (const HeldDueDate& due : held)
        total += due.amount();
    return total;
}

Money magnitude(Money amount)
{
    return amount < Money() ? -amount : amount;
}

bool anySettled(const HeldItems& held)
{
    return std::any_of(held.begin(), held.end(), [](const HeldDueDate& due) { return due.settled(); });
}

bool partlySettled(const HeldItems& held, Money documentAmount)
{
    return anySettled(held) || (!held.empty() && openSum(held) != documentAmount);
}

// What the books show settled of a document of `amount` whose own due dates are `held`: the due
// dates settled, and what collections and payments in the journal naming it (`collected`) took
// beyond them off its open due dates, amounts on account, up to what these fall short of its
// amount. A shortfall the journal does not show (an amount lowered by hand) settles nothing.
struct Settled {
    Money dueDates;
    Money onAccount;
    Money total() const { return dueDates + onAccount; }
};

Settled settledOf(const HeldItems& held, Money amount, Money collected)
{
    const Money dueDates = totalOf(held) - openSum(held);
    const Money shortfall = amount - openSum(held);
    // Reckoned in the document's own sign: a credit note's are below 0.
    const auto own = [negative = amount < Money()](Money m) { return negative ? -m : m; };
    const Money onAccount = std::max(Money(), std::min(own(collected - dueDates), own(shortfall - dueDates)));
    return {dueDates, own(onAccount)};
}

QString numberOf(bool supplier, const QString& reference)
{
    return ScheduleInvoiceNumber(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, reference);
}

// The open item the collections and payments of the document's due dates name, an invoice's lines
// too.
QString openItemOf(const DocumentDueDates& of, bool supplier)
{
    return OpenItemReferenceOf(of.customerCode, of.documentDate, numberOf(supplier, of.reference));
}

// Whose the due dates under the document's number and date are, as far as the books tell.
enum class Owner {
    Own,
    AnotherDocument,  // the journal holds another document of the party that keeps its due dates there
    MoreThanOwed,     // more than the document's amount, one settled or its open item named elsewhere: its own not told apart
    Unclaimed,        // more than the document's amount, none settled, nothing else naming its open item: amounts raised or
                      // added by hand are not told from the open due dates a removed document of the number and date left
};

// The document's own among `held` (see ReadHeldDueDates): all of them, or, when together they come
// to more than the document's amount while no other entry names its open item, its open ones when
// they alone come to its amount exactly (the settled ones settle a document of that number and
// date removed since). With `owner` Unclaimed all of them, each maybe not its own; nothing when
// they cannot be told apart (`owner`). False when the journal could not be read (reported).
bool ownOf(const DocumentDueDates& of, const HeldItems& held, bool supplier, const std::vector<QString>& ownEntries, Owner& owner,
           HeldItems& own)
{
    owner = Owner::Own;
    own.clear();
    if (held.empty())
        return true;
    bool another = false;
    if (!AnotherDocumentOfTheNumber(of, supplier, ownEntries, another))
        return false;
    if (another) {
        owner = Owner::AnotherDocument;
        return true;
    }
    if (magnitude(totalOf(held)) <= magnitude(of.amount)) {
        own = held;
        return true;
    }
    bool named = false;
    if (!OtherEntriesNameTheItem(openItemOf(of, supplier), ownEntries, named))
        return false;
    if (!named && !anySettled(held)) {
        owner = Owner::Unclaimed;
        own = held;
    } else if (!named && openSum(held) == of.amount) {
        std::copy_if(held.begin(), held.end(), std::back_inserter(own), [](const HeldDueDate& due) { return !due.settled(); });
    } else {
        owner = Owner::MoreThanOwed;
    }
    return true;
}

QString numberAndDate(bool supplier, const QString& reference, const QString& documentDate)
{
    return QStringLiteral("n. %1 del %2").arg(numberOf(supplier, reference), YmdToDate(documentDate));
}

QString partyWord(bool supplier)
{
    return supplier ? QStringLiteral("fornitore") : QStringLiteral("cliente");
}

QString collectionsWord(bool supplier)
{
    return supplier ? QStringLiteral("pagamenti") : QStringLiteral("incassi");
}

// Why the due dates under the document's number and date are not told apart: another document,
// or due dates (open ones alone, with `open`) that come to `total`, more than the document. Short
// enough for the whole word to stand in the message box.
QString causeText(Owner owner, Money total, bool open, const DocumentDueDates& of, bool supplier)
{
    if (owner == Owner::AnotherDocument)
        return QStringLiteral("il %1 ha un altro documento con lo stesso numero e la stessa data e lo scadenzario non distingue quelle "
                              "di questo documento")
            .arg(partyWord(supplier));
    return QStringLiteral("vi risultano scadenze %1per %2, più del totale del documento (%3), forse rimaste da un documento eliminato "
                          "o inserite a mano")
        .arg(open ? QStringLiteral("aperte ") : QString(), DocumentAmountText(magnitude(total)), DocumentAmountText(magnitude(of.amount)));
}

// The due dates of a revised document, not its own alone, are left as they stand: what to
// update by hand. With one of them settled the new ones owe less what was settled of the document,
// which the program cannot tell.
QString leftByRevisionText(Owner owner, const DocumentDueDates& old, const HeldItems& held, const DueDateRequest& owed, bool partyChanged,
                           bool supplier)
{
    QString now = QStringLiteral("ora ");
    if (partyChanged)
        now += QStringLiteral("di %1, ").arg(owed.partyName);
    now += numberAndDate(supplier, owed.reference, owed.documentDate) + QStringLiteral(", totale ")
         + DocumentAmountText(magnitude(owed.amount)) + (anySettled(held) ? QStringLiteral(" meno quanto già saldato di esso") : QString());
    return QStringLiteral("Il documento è stato registrato, ma le scadenze %1 sono rimaste come erano: %2. Eliminare in Scadenzari, "
                          "Variazione, quelle ancora aperte di questo documento e inserire in Scadenzari, Registrazione, quelle nuove "
                          "(%3).")
        .arg(numberAndDate(supplier, old.reference, old.documentDate), causeText(owner, totalOf(held), false, old, supplier), now);
}

// The due dates the terms give the corrected document `owed` (`planned`), for the user to insert
// by hand: less what was settled of it when a due date under its number and date is settled.
QString plannedByRevisionText(const DueDateRequest& owed, const PlannedOpenItems& planned, const HeldItems& held, bool supplier)
{
    QStringList instalments;
    for (const DueInstalment& instalment : planned.plan.instalments)
        instalments << QStringLiteral("%1 al %2").arg(DocumentAmountText(magnitude(instalment.amount)), YmdToDate(instalment.dueDate));
    return QStringLiteral("Le scadenze del documento %1 secondo le condizioni di pagamento sono: %2%3.")
        .arg(numberAndDate(supplier, owed.reference, owed.documentDate), SentenceList(instalments),
             anySettled(held) ? QStringLiteral(", meno quanto già saldato di questo documento") : QString());
}

// The document's amount is said once: by the cause when its due dates came to more.
QString leftByRemovalText(Owner owner, const DocumentDueDates& removed, const HeldItems& held, bool supplier)
{
    const QString amount = owner == Owner::AnotherDocument
                             ? QStringLiteral(" (il documento era di %1)").arg(DocumentAmountText(magnitude(removed.amount)))
                             : QString();
    return QStringLiteral("Il documento è stato eliminato, ma le scadenze %1 sono rimaste come erano: %2. Eliminare in Scadenzari, "
                          "Variazione, quelle ancora aperte di questo documento%3.")
        .arg(numberAndDate(supplier, removed.reference, removed.documentDate), causeText(owner, openSum(held), true, removed, supplier),
             amount);
}

// The refusal of another party for a document whose due dates are not told apart: one of them is
// settled (`settled`), or lines of other entries name its open item.
QString sharedPartyChangedText(const DocumentDueDates& old, bool settled, bool supplier)
{
    const QString of = numberAndDate(supplier, old.reference, old.documentDate);
    const QString cause = settled ? QStringLiteral("Alcune scadenze %1 risultano già saldate").arg(of)
                                  : QStringLiteral("Vi sono altre registrazioni riferite al %1 (%2 o note di credito)")
                                        .arg(of, collectionsWord(supplier));
    return cause
         + QStringLiteral(" e lo scadenzario non distingue le scadenze di questo documento: il %1 non può essere cambiato. Il documento "
                          "resta com'era.")
               .arg(partyWord(supplier));
}

// The refusal of a total below what the books show settled under the document's number and date,
// when the schedule does not tell its due dates apart.
QString sharedTotalBelowSettledText(const DocumentDueDates& old, Money settled, bool supplier)
{
    return QStringLiteral("Sulle scadenze %1 risulta già saldato %2 e lo scadenzario non distingue le scadenze di questo documento: "
                          "il totale del documento non può essere inferiore. Il documento resta com'era.")
        .arg(numberAndDate(supplier, old.reference, old.documentDate), DocumentAmountText(magnitude(settled)));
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

// The due date as it is now, its members kept, under the document's reference and date of `now`
// and, when given, with another amount.
bool rewrite(const HeldDueDate& due, const DocumentDueDates& now, std::optional<Money> amount)
{
    return onSlot(due.schedule.kind, [&](auto& slot) {
        QString indexKey, primaryKey;
        if (!ArchiveCallOk(siteOf(due.schedule, Read), VmxGet(slot.Handle, 0, ReadMode::Equal, due.item.key, indexKey, primaryKey, slot.Read)))
            return false;
        slot.Write = slot.Read;
        slot.Write.DocumentReference = now.reference;
        slot.Write.DocumentDate = now.documentDate;
        if (amount)
            slot.Write.Amount = amount->toDouble();
        return ArchiveCallOk(siteOf(due.schedule, Write), VmxPut(slot.Handle, due.item.key, slot.Write, WriteMode::Replace));
    });
}

// What the terms make of the corrected amount, less the due dates settled, sharing `rest`: false
// when an archive call failed; `planned` empty when the terms give no due date.
bool planRest(const DueDateRequest& owed, Money rest, const HeldItems& held, std::optional<PlannedOpenItems>& planned)
{
    if (!PlanOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.documentDate, owed.paymentTerms, planned))
        return false;
    if (!planned || planned->plan.instalments.empty()) {
        planned.reset();
        return true;
    }
    std::vector<QString> settled;
    for (const HeldDueDate& due : held) {
        if (due.settled())
            settled.push_back(due.item.dueDate);
    }
    planned->plan = RemainingInstalments(planned->plan, settled, rest);
    return true;
}

// What the open due dates owe when together they owe `rest`: each as it stood, the difference shared
// among them as instalments share an amount, so that what was collected on account of one stays
// off it; shared anew when that would leave one owing nothing or the other way round.
std::vector<Money> openAmounts(const HeldItems& opens, Money rest)
{
    const std::vector<Money> shares = ShareAmount(rest - openSum(opens), int(opens.size()));
    std::vector<Money> amounts;
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const Money amount = opens[i].amount() + shares[i];
        if (amount.isZero() || (amount < Money()) != (rest < Money()))
            return ShareAmount(rest, int(opens.size()));
        amounts.push_back(amount);
    }
    return amounts;
}

// Every due date settled and neither the terms nor an open due date to take `rest`: a new open due
// date for it in the schedule of the last one, due on its date, so that nothing owed is lost.
bool writeRestOnLast(const HeldDueDate& last, const QString& partyCode, const DueDateRequest& owed, Money rest, bool supplier)
{
    const bool bankReceipt = supplier ? last.item.paymentKind == QLatin1String("rb") : last.schedule.kind == ScheduleKind::CustomerBankReceipt;
    const auto schedule = ChooseDueSchedule(supplier ? QStringLiteral("f") : QStringLiteral("c"),
                                            bankReceipt ? QStringLiteral("rb") : QStringLiteral("rd"), rest);
    const PlannedOpenItems planned{partyCode, *schedule, InstalmentPlan{rest < Money(), {{last.item.dueDate, rest}}}};
    return WritePlannedOpenItems(planned, owed.reference, owed.documentDate);
}

// The open due dates of `own` deleted and, `fromTerms`, the corrected document's written from its
// terms.
bool anew(const HeldItems& own, const DueDateRequest& owed, bool fromTerms)
{
    return removeOpen(own)
        && (!fromTerms || GenerateOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.reference, owed.documentDate, owed.paymentTerms));
}

// Part of `old` settled, or its open due dates short of its amount: see ReviseDueDates.
bool followSettled(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                   const HeldItems& held, bool supplier, const std::vector<QString>& ownEntries)
{
    Money collected;
    if (!CollectedOnTheItem(openItemOf(old, supplier), ownEntries, supplier, collected))
        return false;
    const Settled settled = settledOf(held, old.amount, collected);
    if (partyCode != old.customerCode) {
        if (anySettled(held))
            return refuse(SettledPartyChangedText(supplier));
        if (!settled.onAccount.isZero())
            return refuse(OnAccountPartyChangedText(settled.onAccount, supplier));
        // Only lowered by hand: nothing collected stays with the party.
        return anew(held, owed, fromTerms);
    }
    const Money settledPart = settled.total();
    const Money rest = owed.amount - settledPart;
    if (!rest.isZero() && (owed.amount.isZero() || (rest < Money()) != (owed.amount < Money())))
        return refuse(TotalBelowSettledText(settledPart < Money() ? -settledPart : settledPart));

    const DocumentDueDates now{partyCode, owed.reference, owed.documentDate, owed.amount};
    const bool rekeyed = now.reference != old.reference || now.documentDate != old.documentDate;
    HeldItems opens;
    for (const HeldDueDate& due : held) {
        if (!due.settled())
            opens.push_back(due);
        else if (rekeyed && !rewrite(due, now, std::nullopt))
            return false;
    }
    if (rest.isZero())
        return removeOpen(opens);
    if (fromTerms || opens.empty()) {
        std::optional<PlannedOpenItems> planned;
        if (!planRest(owed, rest, held, planned))
            return false;
        if (planned)
            return removeOpen(opens) && WritePlannedOpenItems(*planned, owed.reference, owed.documentDate);
    }
    if (opens.empty())
        return writeRestOnLast(held.back(), partyCode, owed, rest, supplier);
    const std::vector<Money> amounts = openAmounts(opens, rest);
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const std::optional<Money> amount = amounts[i] == opens[i].amount() ? std::nullopt : std::optional(amounts[i]);
        if ((rekeyed || amount) && !rewrite(opens[i], now, amount))
            return false;
    }
    return true;
}

// Not `old`'s own alone: see ReviseDueDates.
bool leaveShared(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms, const HeldItems& held,
                 Owner owner, bool supplier, const std::vector<QString>& ownEntries)
{
    const bool partyChanged = partyCode != old.customerCode;
    if (partyChanged) {
        // Whose the money collected on them is cannot be told: it stays on the party's account.
        if (anySettled(held))
            return refuse(sharedPartyChangedText(old, true, supplier));
        bool named = false;
        if (!OtherEntriesNameTheItem(openItemOf(old, supplier), ownEntries, named))
            return false;
        if (named)
            return refuse(sharedPartyChangedText(old, false, supplier));
    }
    if (owner == Owner::MoreThanOwed && !partyChanged) {
        // Whoever's they are, what the books show settled under its number and date is not given back.
        Money collected;
        if (!CollectedOnTheItem(openItemOf(old, supplier), ownEntries, supplier, collected))
            return false;
        const Money settled = std::max(magnitude(totalOf(held) - openSum(held)), old.amount < Money() ? -collected : collected);
        if (magnitude(owed.amount) < settled)
            return refuse(sharedTotalBelowSettledText(old, settled, supplier));
    }
    std::optional<PlannedOpenItems> planned;
    if (fromTerms && !PlanOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.documentDate, owed.paymentTerms, planned))
        return false;
    sayLeft(leftByRevisionText(owner, old, held, owed, partyChanged, supplier));
    if (planned && !planned->plan.instalments.empty())
        sayLeft(plannedByRevisionText(owed, *planned, held, supplier));
    return true;
}

// An invoice given another number or date, its party the same: lines of other entries that name
// its old open item (collections, payments, credit notes) are those entries' own and stay on it;
// once the revision is committed the user is told how to join them to the invoice.
bool sayLinesLeftOnTheOldItem(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool supplier,
                              const std::vector<QString>& ownEntries)
{
    if (old.amount < Money() || partyCode != old.customerCode)
        return true;
    const QString was = openItemOf(old, supplier);
    if (was == OpenItemReferenceOf(partyCode, owed.documentDate, numberOf(supplier, owed.reference)))
        return true;
    bool found = false;
    if (!OtherEntriesNameTheItem(was, ownEntries, found))
        return false;
    if (found) {
        ShowNoticeAfterCommit(QStringLiteral("Le registrazioni di altri movimenti riferite alla fattura %1, come %2 o note di credito, "
                                             "restano riferite a quel numero e a quella data: per abbinare alla fattura %3 quelle che "
                                             "la riguardano usare Prima nota, Variazione riferimento partita.")
                                  .arg(numberAndDate(supplier, old.reference, old.documentDate), collectionsWord(supplier),
                                       numberAndDate(supplier, owed.reference, owed.documentDate)),
                              MessageStyle::Information, QStringLiteral("ATTENZIONE"));
    }
    return true;
}

// Whether the corrected document leaves what its due dates follow as `old` had it: the party, the
// number (by its value), the document date and the amount.
bool followedAsTheyWere(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool supplier)
{
    return partyCode == old.customerCode
        && SameDocumentReference(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, owed.reference, old.reference)
        && owed.documentDate == old.documentDate && owed.amount == old.amount;
}

// Where the terms put their due dates, as the schedules hold them.
ScheduleKind scheduleOf(const DueSchedule& schedule)
{
    if (schedule.archive == QLatin1String("sf"))
        return ScheduleKind::Supplier;
    return schedule.archive == QLatin1String("st") ? ScheduleKind::CustomerBankReceipt : ScheduleKind::CustomerRemittance;
}

// Whether the open due dates of `own` are those `planned`: each in its schedule (a supplier's of
// its kind), on its date, of its amount.
bool asPlanned(const HeldItems& own, const PlannedOpenItems& planned)
{
    using Due = std::tuple<QString, Money, ScheduleKind, QString>;
    const QString kind = scheduleOf(planned.schedule) == ScheduleKind::Supplier ? planned.schedule.kind : QString();
    std::vector<Due> standing, made;
    for (const HeldDueDate& due : own) {
        if (!due.settled())
            standing.emplace_back(due.item.dueDate, due.amount(), due.schedule.kind,
                                  due.schedule.kind == ScheduleKind::Supplier ? due.item.paymentKind : QString());
    }
    for (const DueInstalment& instalment : planned.plan.instalments)
        made.emplace_back(instalment.dueDate, instalment.amount, scheduleOf(planned.schedule), kind);
    std::sort(standing.begin(), standing.end());
    std::sort(made.begin(), made.end());
    return standing == made;
}

} // namespace

HeldDueDates ReadHeldDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldItems held, own;
    Owner owner = Owner::Own;
    if (!scanHeld(dueDates, schedules, held) || !ownOf(dueDates, held, supplierSchedules(schedules), {dueDates.entryNumber}, owner, own))
        return HeldDueDates::Unread;
    if (owner != Owner::Own)
        return HeldDueDates::NotOwnAlone;
    return partlySettled(own, dueDates.amount) ? HeldDueDates::PartlySettled : HeldDueDates::Own;
}

bool RemoveOpenDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldItems held, own;
    const bool supplier = supplierSchedules(schedules);
    Owner owner = Owner::Own;
    bool done = scanHeld(dueDates, schedules, held) && lockHeld(held);
    // The settled due dates stay whoever's they are: only the open ones must be the document's own.
    const bool open = std::any_of(held.begin(), held.end(), [](const HeldDueDate& due) { return !due.settled(); });
    done = done && (!open || ownOf(dueDates, held, supplier, {dueDates.entryNumber}, owner, own));
    // Open due dates no more than the document, or that nothing settled and nothing else claims,
    // go whichever way they came.
    if (owner == Owner::MoreThanOwed && magnitude(openSum(held)) <= magnitude(dueDates.amount)) {
        owner = Owner::Own;
        own = held;
    }
    if (done && owner != Owner::Own && owner != Owner::Unclaimed)
        sayLeft(leftByRemovalText(owner, dueDates, held, supplier));
    else if (done)
        done = removeOpen(own);
    unlock(held);
    return done;
}

bool ReviseDueDates(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                    const DueDateSchedules& schedules, const QString& correctedEntry)
{
    HeldItems held, own;
    const bool supplier = supplierSchedules(schedules);
    // What the user left or put right by hand stays while nothing the due dates follow changes.
    if (!(fromTerms && owed.anew) && followedAsTheyWere(old, owed, partyCode, supplier))
        return true;
    const std::vector<QString> ownEntries{old.entryNumber, correctedEntry};
    Owner owner = Owner::Own;
    bool done = scanHeld(old, schedules, held) && lockHeld(held) && ownOf(old, held, supplier, ownEntries, owner, own);
    // Nothing settled: the due dates the terms give are what it owes, whoever's the open ones were.
    const bool fromTermsWhateverHeld = owner == Owner::Unclaimed && fromTerms;
    if (done && owner != Owner::Own && !fromTermsWhateverHeld) {
        done = leaveShared(old, owed, partyCode, fromTerms, held, owner, supplier, ownEntries);
    } else if (done && !fromTermsWhateverHeld && partlySettled(own, old.amount)) {
        done = followSettled(old, owed, partyCode, fromTerms, own, supplier, ownEntries);
    } else if (done) {
        done = anew(own, owed, fromTerms);
    }
    done = done && sayLinesLeftOnTheOldItem(old, owed, partyCode, supplier, ownEntries);
    unlock(held);
    return done;
}

bool AskDueDatesAnew(const DocumentDueDates& old, const DueDateRequest& owed, const DueDateSchedules& schedules)
{
    const bool supplier = supplierSchedules(schedules);
    QString partyCode;
    if (FindAccountByName(owed.partyName, partyCode) != ArchiveStatus::Ok || !followedAsTheyWere(old, owed, partyCode, supplier))
        return false;
    HeldItems held, own;
    Owner owner = Owner::Own;
    if (!scanHeld(old, schedules, held) || !ownOf(old, held, supplier, {old.entryNumber}, owner, own))
        return false;
    if (owner == Owner::AnotherDocument || owner == Owner::MoreThanOwed)
        return false;
    // What a revision from the terms would write: the whole from the terms, or what rests of it
    // beside what the books show settled.
    std::optional<PlannedOpenItems> planned;
    if (owner == Owner::Own && partlySettled(own, old.amount)) {
        Money collected;
        if (!CollectedOnTheItem(openItemOf(old, supplier), {old.entryNumber}, supplier, collected))
            return false;
        const Money rest = owed.amount - settledOf(own, old.amount, collected).total();
        if (rest.isZero() || !planRest(owed, rest, own, planned))
            return false;
    } else if (!PlanOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.documentDate, owed.paymentTerms, planned)) {
        return false;
    }
    // Terms that give no due dates make none anew: those standing stay, as the user put them.
    if (!planned || planned->plan.instalments.empty() || asPlanned(own, *planned))
        return false;
    QStringList instalments;
    for (const DueInstalment& instalment : planned->plan.instalments)
        instalments << QStringLiteral("%1 al %2").arg(DocumentAmountText(magnitude(instalment.amount)), YmdToDate(instalment.dueDate));
    return ShowMessage(QStringLiteral("Le scadenze aperte del documento %1 non sono quelle che gli danno le condizioni di pagamento: %2. "
                                      "Sostituirle con queste ?")
                           .arg(numberAndDate(supplier, old.reference, old.documentDate), SentenceList(instalments)),
                       MessageStyle::QuestionNo, QString())
        == MessageResult::Yes;
}

bool DueDatesFromTermsAtFirst(HeldDueDates held)
{
    return held == HeldDueDates::Own;
}

QString SettledPartyChangedText(bool supplier)
{
    return QStringLiteral("Alcune scadenze del documento risultano già saldate: il %1 non può essere cambiato. Il documento resta "
                          "com'era.")
        .arg(partyWord(supplier));
}

QString OnAccountPartyChangedText(Money onAccount, bool supplier)
{
    return QStringLiteral("Sul documento risultano già %1 acconti per %2: il %3 non può essere cambiato. Il documento resta com'era.")
        .arg(supplier ? QStringLiteral("pagati") : QStringLiteral("incassati"), DocumentAmountText(magnitude(onAccount)),
             partyWord(supplier));
}

QString TotalBelowSettledText(Money settled)
{
    return QStringLiteral("Il totale del documento non può essere inferiore a quanto già saldato sulle sue scadenze (%1). Il "
                          "documento resta com'era.")
        .arg(DocumentAmountText(settled));
}

QString DueDateChangedMeanwhileText(bool removed)
{
    return QStringLiteral("Una scadenza del documento è stata %1 da un'altra postazione durante l'operazione: nulla è stato registrato "
                          "e il documento resta com'era. Ripetere l'operazione per tenere conto della %2.")
        .arg(removed ? QStringLiteral("eliminata") : QStringLiteral("modificata"),
             removed ? QStringLiteral("eliminazione") : QStringLiteral("modifica"));
}
