#include "documents/DocumentDueDates.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "documents/DocumentRows.h"

#include <algorithm>
#include <optional>

namespace {

using namespace ArchiveOperation;

// One due date of the document as its schedule holds it.
struct HeldDueDate {
    DueDateSchedule schedule;
    QString key;
    Money amount;
    QString dueDate;  // "yyyymmdd"
    bool settled = false;
    QString paymentKind;  // a supplier's: "rd" or "rb"
};
using HeldDueDates = std::vector<HeldDueDate>;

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

// The document's due dates in each schedule, in due-date order; each locked when `lock` (the locks
// last until the unit ends). The schedules stay open, as the generation keeps them. False when a
// schedule could not be opened or read, or a lock not taken (reported).
bool readHeld(const DocumentDueDates& of, const DueDateSchedules& schedules, bool lock, HeldDueDates& held)
{
    for (const DueDateSchedule& schedule : schedules) {
        KeepArchiveOpen(ScheduleArchive(schedule.kind));
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
        const bool read = onSlot(schedule.kind, [&](auto& slot) {
            auto& row = slot.Read;
            const std::size_t first = held.size();
            const std::int16_t scanned = VmxScan(slot.Handle, 3, of.customerCode, row, [&](const QString& key) {
                if (row.AccountCode != of.customerCode)
                    return false;
                if (row.DocumentReference == of.reference && row.DocumentDate == of.documentDate) {
                    held.push_back({schedule, key, Money::fromDouble(row.Amount), row.DueDate, !row.SettlementDate.isEmpty(), {}});
                    if constexpr (requires { row.PaymentKind; })
                        held.back().paymentKind = row.PaymentKind;
                }
                return true;
            });
            if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound)
                return ArchiveCallOk(siteOf(schedule, Read), scanned);
            for (std::size_t i = first; lock && i < held.size(); ++i) {
                if (!ArchiveCallOk(siteOf(schedule, Read), WaitForRecordLock(slot.Handle, held[i].key)))
                    return false;
            }
            return true;
        });
        if (!read)
            return false;
    }
    std::stable_sort(held.begin(), held.end(), [](const HeldDueDate& a, const HeldDueDate& b) { return a.dueDate < b.dueDate; });
    return true;
}

Money openSum(const HeldDueDates& held)
{
    Money sum;
    for (const HeldDueDate& due : held)
        sum += due.settled ? Money() : due.amount;
    return sum;
}

bool partlySettled(const HeldDueDates& held, Money documentAmount)
{
    const bool settled = std::any_of(held.begin(), held.end(), [](const HeldDueDate& due) { return due.settled; });
    return settled || (!held.empty() && openSum(held) != documentAmount);
}

bool remove(const HeldDueDate& due)
{
    return onSlot(due.schedule.kind, [&](auto& slot) { return ArchiveCallOk(siteOf(due.schedule, Delete), VmxDelete(slot.Handle, due.key)); });
}

bool removeOpen(const HeldDueDates& held)
{
    return std::all_of(held.begin(), held.end(), [](const HeldDueDate& due) { return due.settled || remove(due); });
}

// The due date as it is now, its members kept, under the document's reference and date of `now`
// and, when given, with another amount.
bool rewrite(const HeldDueDate& due, const DocumentDueDates& now, std::optional<Money> amount)
{
    return onSlot(due.schedule.kind, [&](auto& slot) {
        QString indexKey, primaryKey;
        if (!ArchiveCallOk(siteOf(due.schedule, Read), VmxGet(slot.Handle, 0, ReadMode::Equal, due.key, indexKey, primaryKey, slot.Read)))
            return false;
        slot.Write = slot.Read;
        slot.Write.DocumentReference = now.reference;
        slot.Write.DocumentDate = now.documentDate;
        if (amount)
            slot.Write.Amount = amount->toDouble();
        return ArchiveCallOk(siteOf(due.schedule, Write), VmxPut(slot.Handle, due.key, slot.Write, WriteMode::Replace));
    });
}

void unlock(const HeldDueDates& held)
{
    for (const HeldDueDate& due : held)
        onSlot(due.schedule.kind, [&](auto& slot) { return VmxUnlock(slot.Handle, due.key); });
}

bool refuse(const QString& text)
{
    ShowMessageAfterWork(text, MessageStyle::Exclamation, QStringLiteral("Errore"));
    return false;
}

// What the terms make of the corrected amount, less the due dates settled, sharing `rest`: false
// when an archive call failed; `planned` empty when the terms give no due date.
bool planRest(const DueDateRequest& owed, Money rest, const HeldDueDates& held, std::optional<PlannedOpenItems>& planned)
{
    if (!PlanOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.documentDate, owed.paymentTerms, planned))
        return false;
    if (!planned || planned->plan.instalments.empty()) {
        planned.reset();
        return true;
    }
    std::vector<QString> settled;
    for (const HeldDueDate& due : held) {
        if (due.settled)
            settled.push_back(due.dueDate);
    }
    planned->plan = RemainingInstalments(planned->plan, settled, rest);
    return true;
}

// What the open due dates owe when together they owe `rest`: each as it stood, the difference shared
// among them as instalments share an amount, so that what was collected on account of one stays
// off it; shared anew when that would leave one owing nothing or the other way round.
std::vector<Money> openAmounts(const HeldDueDates& opens, Money rest)
{
    const std::vector<Money> shares = ShareAmount(rest - openSum(opens), int(opens.size()));
    std::vector<Money> amounts;
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const Money amount = opens[i].amount + shares[i];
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
    const bool bankReceipt = supplier ? last.paymentKind == QLatin1String("rb") : last.schedule.kind == ScheduleKind::CustomerBankReceipt;
    const auto schedule = ChooseDueSchedule(supplier ? QStringLiteral("f") : QStringLiteral("c"),
                                            bankReceipt ? QStringLiteral("rb") : QStringLiteral("rd"), rest);
    const PlannedOpenItems planned{partyCode, *schedule, InstalmentPlan{rest < Money(), {{last.dueDate, rest}}}};
    return WritePlannedOpenItems(planned, owed.reference, owed.documentDate);
}

// Part of `old` settled: see ReviseDueDates.
bool followSettled(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                   const HeldDueDates& held, bool supplier)
{
    if (partyCode != old.customerCode)
        return refuse(SettledPartyChangedText(supplier));
    const Money open = openSum(held);
    const Money settledPart = old.amount - open;
    const Money rest = owed.amount - settledPart;
    if (!rest.isZero() && (owed.amount.isZero() || (rest < Money()) != (owed.amount < Money())))
        return refuse(TotalBelowSettledText(settledPart < Money() ? -settledPart : settledPart));

    const DocumentDueDates now{partyCode, owed.reference, owed.documentDate, owed.amount};
    const bool rekeyed = now.reference != old.reference || now.documentDate != old.documentDate;
    HeldDueDates opens;
    for (const HeldDueDate& due : held) {
        if (!due.settled)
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
        const std::optional<Money> amount = amounts[i] == opens[i].amount ? std::nullopt : std::optional(amounts[i]);
        if ((rekeyed || amount) && !rewrite(opens[i], now, amount))
            return false;
    }
    return true;
}

} // namespace

bool DueDatesPartlySettled(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldDueDates held;
    return readHeld(dueDates, schedules, false, held) && partlySettled(held, dueDates.amount);
}

bool RemoveOpenDueDates(const DocumentDueDates& dueDates, const DueDateSchedules& schedules)
{
    HeldDueDates held;
    return readHeld(dueDates, schedules, false, held) && removeOpen(held);
}

bool ReviseDueDates(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms,
                    const DueDateSchedules& schedules)
{
    HeldDueDates held;
    bool done = readHeld(old, schedules, true, held);
    if (done && partlySettled(held, old.amount)) {
        const bool supplier = std::any_of(schedules.begin(), schedules.end(),
                                          [](const DueDateSchedule& s) { return s.kind == ScheduleKind::Supplier; });
        done = followSettled(old, owed, partyCode, fromTerms, held, supplier);
    } else if (done) {
        done = removeOpen(held)
            && (!fromTerms
                || GenerateOpenItemsFromPaymentTerms(owed.partyName, owed.amount, owed.reference, owed.documentDate, owed.paymentTerms));
    }
    unlock(held);
    return done;
}

QString SettledPartyChangedText(bool supplier)
{
    return QStringLiteral("Alcune scadenze del documento risultano già saldate: il %1 non può essere cambiato. Il documento resta "
                          "com'era.")
        .arg(supplier ? QStringLiteral("fornitore") : QStringLiteral("cliente"));
}

QString TotalBelowSettledText(Money settled)
{
    return QStringLiteral("Il totale del documento non può essere inferiore a quanto già saldato sulle sue scadenze (%1). Il "
                          "documento resta com'era.")
        .arg(DocumentAmountText(settled));
}
