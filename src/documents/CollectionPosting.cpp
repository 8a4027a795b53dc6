#include "documents/CollectionPosting.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "journal/JournalPosting.h"

#include <algorithm>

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

enum class ItemState { AsChosen, Changed, Failed };

// Reads the chosen item by its key into the slot's read buffer (inside the unit, under its record
// lock, which lasts until the unit ends): still there, still open, same amount.
template <class Slot>
ItemState readChosen(Slot& slot, const CollectionKind& kind, const ChosenItem& item, bool locked, const CollectionPositions& positions)
{
    const ArchiveCallSite read = itemSite(kind, Read, positions.itemRead);
    if (locked) {
        const std::int16_t lock = WaitForRecordLock(slot.Handle, item.key);
        if (lock != ArchiveStatus::Ok) {
            ArchiveCall(read, lock);
            return ItemState::Failed;
        }
    }
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(slot.Handle, 0, ReadMode::Equal, item.key, indexKey, primaryKey, slot.Read);
    if (status == ArchiveStatus::NotFound) {
        LastArchiveStatus = status;
        return ItemState::Changed;
    }
    if (!ArchiveCallOk(read, status))
        return ItemState::Failed;
    return slot.Read.SettlementDate.isEmpty() && Money::fromDouble(slot.Read.Amount) == item.amount ? ItemState::AsChosen
                                                                                                    : ItemState::Changed;
}

// Every chosen item as it was chosen; the first that is not says so, at once or, inside the unit,
// once the unit has ended.
template <class Slot>
bool chosenAsChosen(Slot& slot, const CollectionKind& kind, const std::vector<ChosenItem>& chosen, bool locked,
                    const CollectionPositions& positions, bool& changed)
{
    for (const ChosenItem& item : chosen) {
        const ItemState state = readChosen(slot, kind, item, locked, positions);
        if (state == ItemState::Failed)
            return false;
        if (state == ItemState::Changed) {
            changed = true;
            if (locked) {
                ShowMessageAfterWork(ChosenItemChangedText(item), MessageStyle::Exclamation, QStringLiteral("Errore"));
            } else {
                Beep();
                ShowMessage(ChosenItemChangedText(item), MessageStyle::Exclamation, QStringLiteral("Errore"));
            }
            return false;
        }
    }
    return true;
}

std::vector<ChosenItem> chosenOf(const CollectionRows& rows)
{
    std::vector<ChosenItem> chosen;
    for (const CollectionRow& row : rows) {
        if (!row.itemKey.isEmpty() && std::none_of(chosen.begin(), chosen.end(), [&](const ChosenItem& c) { return c.key == row.itemKey; }))
            chosen.push_back({row.itemKey, row.itemAmount, row.invoiceNumber, row.invoiceDate});
    }
    return chosen;
}

// Before the unit, under the posting lock.
bool checkChosen(const CollectionKind& kind, const std::vector<ChosenItem>& chosen, const CollectionPositions& positions, bool& changed)
{
    return chosen.empty()
        || onOpenSchedule(kind, [&](auto& slot) { return chosenAsChosen(slot, kind, chosen, false, positions, changed); });
}

bool partyCode(const QString& name, const CollectionPositions& positions, QString& code)
{
    return ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.journal.accountLookup), FindAccountByName(name, code));
}

// Inside the unit: the chosen items checked under their locks, then every open item of the party
// that a row names settled under its lock.
bool settleNamedItems(const CollectionKind& kind, const CollectionHeader& header, const CollectionRows& rows,
                      const CollectionPositions& positions, bool& changed)
{
    QString code;
    if (!partyCode(header.partyName, positions, code))
        return false;
    const QString settled = DateToYmd(header.registrationDate);
    return onOpenSchedule(kind, [&](auto& slot) {
        if (!chosenAsChosen(slot, kind, chosenOf(rows), true, positions, changed))
            return false;
        std::vector<QString> named;
        const auto names = [&](const ScheduleItem& item) {
            return item.settlementDate.isEmpty()
                && std::any_of(rows.begin(), rows.end(), [&](const CollectionRow& row) { return RowMatchesItem(kind, row, item); });
        };
        auto& row = slot.Read;
        const std::int16_t scanned = VmxScan(slot.Handle, 3, code, row, [&](const QString& key) {
            if (row.AccountCode != code)
                return false;
            if (names({key, row.DocumentReference, row.DocumentDate, row.AccountCode, row.Amount, row.DueDate, row.SettlementDate, {}}))
                named.push_back(key);
            return true;
        });
        if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound) {
            ArchiveCall(itemSite(kind, Read, positions.itemRead), scanned);
            return false;
        }
        const ArchiveCallSite read = itemSite(kind, Read, positions.itemRead);
        const ArchiveCallSite write = itemSite(kind, Write, positions.itemWrite);
        for (const QString& key : named) {
            QString indexKey, primaryKey;
            const std::int16_t lock = WaitForRecordLock(slot.Handle, key);
            if (!ArchiveCallOk(read, lock != 0 ? lock : VmxGet(slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, slot.Read)))
                return false;
            // The item as it is now, under its lock: the members it holds are kept.
            slot.Write = slot.Read;
            slot.Write.SettlementDate = settled;
            if (!ArchiveCallOk(write, VmxPut(slot.Handle, key, slot.Write, WriteMode::Replace)))
                return false;
            VmxUnlock(slot.Handle, key);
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
        if (!chosenAsChosen(slot, kind, {item}, true, positions, changed))
            return false;
        slot.Write = slot.Read;
        slot.Write.Amount = residual.toDouble();
        slot.Write.DueDate = DateToYmd(newDueDate);
        if constexpr (requires { slot.Write.AccountAndDueDate; })
            slot.Write.AccountAndDueDate = slot.Write.AccountCode + slot.Write.DueDate;
        const bool written = ArchiveCallOk(itemSite(kind, Write, positions.itemWrite), VmxPut(slot.Handle, item.key, slot.Write, WriteMode::Replace));
        VmxUnlock(slot.Handle, item.key);
        return written;
    });
}

} // namespace

QString ChosenItemChangedText(const ChosenItem& item)
{
    return QStringLiteral("La scadenza della fattura n. %1 del %2 è stata chiusa, modificata o eliminata da un'altra postazione dopo "
                          "che è stata scelta: nulla è stato registrato. L'elenco delle scadenze è stato aggiornato.")
        .arg(item.invoiceNumber, item.invoiceDate);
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
