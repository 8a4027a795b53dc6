#include "documents/CollectionPosting.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "journal/JournalPosting.h"
#include "parties/OpenItemLines.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

using namespace ArchiveOperation;

ArchiveCallSite itemSite(const CollectionKind& kind, int operation, int position)
{
    return {operation, ScheduleArchiveNumber(kind.schedule), position};
}

// What the posting does on the party's schedule, opened for it and closed after it; false when
// the schedule could not be opened (reported) or `work` failed.
template <class Work>
bool onOpenSchedule(const CollectionKind& kind, Work work)
{
    return OnSchedule(kind.schedule, [&](auto& slot, void (*open)(), void (*close)()) {
        open();
        if (slot.Handle == 0)
            return false;
        const bool done = work(slot);
        close();
        return done;
    });
}

// What another copy did to a chosen item no longer as it was chosen, read again into the slot's
// read buffer (`found`: there at all).
template <class Slot>
ChosenItemChange changeFound(const Slot& slot, bool found)
{
    if (!found)
        return ChosenItemChange::Removed;
    return slot.Read.SettlementDate.isEmpty() ? ChosenItemChange::Changed : ChosenItemChange::Settled;
}

// How the item in the slot's read buffer (`found`: there at all) differs from `chosen`; nothing
// when it is as it was chosen.
template <class Slot>
std::optional<ChosenItemChange> changeOf(const Slot& slot, const ScheduleItem& chosen, bool found)
{
    if (found && ScheduleItemOf(chosen.key, slot.Read) == chosen)
        return std::nullopt;
    return changeFound(slot, found);
}

// Before the unit, under the posting lock: every chosen item as it was chosen (read without its
// lock); the first that is not says so.
template <class Slot>
bool chosenAsChosen(Slot& slot, const CollectionKind& kind, const std::vector<ChosenItem>& chosen, const CollectionPositions& positions,
                    bool& changed)
{
    for (const ChosenItem& item : chosen) {
        QString indexKey, primaryKey;
        const std::int16_t status = VmxGet(slot.Handle, 0, ReadMode::Equal, item.item.key, indexKey, primaryKey, slot.Read);
        if (status != ArchiveStatus::NotFound && !ArchiveCallOk(itemSite(kind, Read, positions.itemRead), status))
            return false;
        if (const auto change = changeOf(slot, item.item, status == ArchiveStatus::Ok)) {
            changed = true;
            Beep();
            ShowMessage(ChosenItemChangedText(item, *change), MessageStyle::Exclamation, QStringLiteral("Errore"));
            return false;
        }
    }
    return true;
}

std::vector<ChosenItem> chosenOf(const CollectionRows& rows)
{
    std::vector<ChosenItem> chosen;
    for (const CollectionRow& row : rows) {
        if (!row.item.key.isEmpty()
            && std::none_of(chosen.begin(), chosen.end(), [&](const ChosenItem& c) { return c.item.key == row.item.key; }))
            chosen.push_back({row.item, row.invoiceNumber, row.invoiceDate});
    }
    return chosen;
}

// Before the unit, under the posting lock.
bool checkChosen(const CollectionKind& kind, const std::vector<ChosenItem>& chosen, const CollectionPositions& positions, bool& changed)
{
    return chosen.empty() || onOpenSchedule(kind, [&](auto& slot) { return chosenAsChosen(slot, kind, chosen, positions, changed); });
}

bool partyCode(const QString& name, const CollectionPositions& positions, QString& code)
{
    return ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.journal.accountLookup), FindAccountByName(name, code));
}

// Inside the unit: the item `read`, locked and read again, is still as it was read; otherwise the
// posting is refused with the words for `item`, after the unit. The lock lasts until the unit ends.
template <class Slot>
bool lockedAsRead(Slot& slot, const CollectionKind& kind, const ChosenItem& item, const CollectionPositions& positions, bool& changed)
{
    const ItemAgain again = ReadItemAgainLocked(slot, item.item, itemSite(kind, Read, positions.itemRead));
    if (again == ItemAgain::Changed || again == ItemAgain::Removed) {
        changed = true;
        ShowMessageAfterWork(ChosenItemChangedText(item, changeFound(slot, again == ItemAgain::Changed)), MessageStyle::Exclamation,
                             QStringLiteral("Errore"));
    }
    return again == ItemAgain::AsRead;
}

// The open items of the party that the typed rows (those without a chosen item) name, as the
// scan read them; false when the scan failed (reported) or a row names more than one (said).
template <class Slot>
bool typedRowsItems(Slot& slot, const CollectionKind& kind, const QString& code, const CollectionRows& rows,
                    const CollectionPositions& positions, std::vector<ScheduleItem>& named)
{
    std::array<int, CollectionRowCount> matches{};
    auto& row = slot.Read;
    const std::int16_t scanned = VmxScan(slot.Handle, 3, code, row, [&](const QString& key) {
        if (row.AccountCode != code)
            return false;
        const ScheduleItem item = ScheduleItemOf(key, row);
        if (!item.settlementDate.isEmpty())
            return true;
        bool names = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].item.key.isEmpty() && RowMatchesItem(kind, rows[r], item)) {
                ++matches[r];
                names = true;
            }
        }
        if (names)
            named.push_back(item);
        return true;
    });
    if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound) {
        ArchiveCall(itemSite(kind, Read, positions.itemRead), scanned);
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (matches[r] > 1) {
            ShowMessageAfterWork(RowNamesSeveralItemsText(rows[r]), MessageStyle::Exclamation, QStringLiteral("Errore"));
            return false;
        }
    }
    return true;
}

// Inside the unit: each chosen item, and each open item a typed row names, settled under its lock
// as it was read.
bool settleNamedItems(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows,
                      const CollectionPositions& positions, bool& changed)
{
    QString code;
    if (!partyCode(header.partyName, positions, code))
        return false;
    const QString settled = DateToYmd(header.registrationDate);
    return onOpenSchedule(kind, [&](auto& slot) {
        std::vector<ScheduleItem> typed;
        if (!typedRowsItems(slot, kind, code, rows, positions, typed))
            return false;
        std::vector<ChosenItem> toSettle = chosenOf(rows);
        for (const ScheduleItem& item : typed) {
            if (std::none_of(toSettle.begin(), toSettle.end(), [&](const ChosenItem& c) { return c.item.key == item.key; }))
                toSettle.push_back({item, ScheduleInvoiceNumber(kind.schedule, item.reference), YmdToDate(item.documentDate)});
        }
        const ArchiveCallSite write = itemSite(kind, Write, positions.itemWrite);
        for (const ChosenItem& item : toSettle) {
            if (!lockedAsRead(slot, kind, item, positions, changed))
                return false;
            slot.Write = slot.Read;
            slot.Write.SettlementDate = settled;
            if (!ArchiveCallOk(write, VmxPut(slot.Handle, item.item.key, slot.Write, WriteMode::Replace)))
                return false;
            VmxUnlock(slot.Handle, item.item.key);
        }
        return true;
    });
}

// Inside the unit: the chosen item, checked under its lock, keeps the residual under its new due
// date, still open.
bool giveResidual(const CollectionKind& kind, const ChosenItem& item, Money residual, const QString& newDueDate,
                  const CollectionPositions& positions, bool& changed)
{
    return onOpenSchedule(kind, [&](auto& slot) {
        if (!lockedAsRead(slot, kind, item, positions, changed))
            return false;
        slot.Write = slot.Read;
        slot.Write.Amount = residual.toDouble();
        slot.Write.DueDate = DateToYmd(newDueDate);
        if constexpr (requires { slot.Write.AccountAndDueDate; })
            slot.Write.AccountAndDueDate = slot.Write.AccountCode + slot.Write.DueDate;
        const bool written =
            ArchiveCallOk(itemSite(kind, Write, positions.itemWrite), VmxPut(slot.Handle, item.item.key, slot.Write, WriteMode::Replace));
        VmxUnlock(slot.Handle, item.item.key);
        return written;
    });
}

} // namespace

QString ChosenItemChangedText(const ChosenItem& item, ChosenItemChange change)
{
    const QString how = change == ChosenItemChange::Settled ? QStringLiteral("saldata")
                      : change == ChosenItemChange::Changed ? QStringLiteral("modificata")
                                                            : QStringLiteral("eliminata");
    return QStringLiteral("La scadenza della fattura n. %1 del %2 è stata %3 da un'altra postazione dopo che è stata scelta: nulla è "
                          "stato registrato. L'elenco delle scadenze è stato aggiornato.")
        .arg(item.invoiceNumber, item.invoiceDate, how);
}

QString RowNamesSeveralItemsText(const CollectionRow& row)
{
    return QStringLiteral("Per la fattura n. %1 del %2 risultano più scadenze aperte al %3: scegliere dall'elenco delle scadenze quella "
                          "da saldare. Nulla è stato registrato.")
        .arg(row.invoiceNumber, row.invoiceDate, row.dueDate);
}

CollectionOutcome PostCollection(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows,
                                 const CollectionPositions& positions)
{
    CollectionOutcome outcome;
    const std::vector<ChosenItem> chosen = chosenOf(rows);
    EntryPostingSteps steps;
    steps.checkUnderLock = [&] { return checkChosen(kind, chosen, positions, outcome.itemsChanged); };
    steps.addRecords = [&](const PostedEntry&) {
        outcome.itemsChanged = false;
        return settleNamedItems(kind, header, rows, positions, outcome.itemsChanged);
    };
    outcome.posted = PostJournalEntry(MakeCollectionEntry(kind, header, rows), positions.journal, steps);
    return outcome;
}

CollectionOutcome PostOnAccount(const CollectionKind& kind, const OnAccountAmount& amount, const ChosenItem& item, Money residual,
                                const QString& newDueDate, const CollectionPositions& positions)
{
    CollectionOutcome outcome;
    EntryPostingSteps steps;
    steps.checkUnderLock = [&] { return checkChosen(kind, {item}, positions, outcome.itemsChanged); };
    steps.addRecords = [&](const PostedEntry&) {
        outcome.itemsChanged = false;
        return giveResidual(kind, item, residual, newDueDate, positions, outcome.itemsChanged);
    };
    outcome.posted = PostJournalEntry(MakeOnAccountEntry(kind, amount), positions.journal, steps);
    return outcome;
}
