#include "journal/SchemeEntry.h"

#include "accounts/AccountLookup.h"
#include "core/entry/EntryRowCheck.h"
#include "core/messages/ShowMessage.h"
#include "journal/EntryDates.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"

namespace {

// The shared row slots of the check, emptied and then filled from the window's rows.
void FillRowSlots(const SchemeEntry& entry)
{
    ClearJournalEntryRows();
    for (std::size_t k = 0; k < entry.rows.size(); ++k) {
        EntryRowAccounts[k] = entry.rows[k].account;
        EntryRowDescriptions[k] = entry.rows[k].description;
        EntryRowDebits[k] = entry.rows[k].debit;
        EntryRowCredits[k] = entry.rows[k].credit;
    }
}

// A scheme names its accounts by name: one renamed or deleted since is refused by that name.
bool AccountsStillInChart(const SchemeEntry& entry)
{
    for (const SchemeEntryRow& row : entry.rows) {
        QString code;
        if (row.account.isEmpty() || FindAccountByName(row.account, code) == 0)
            continue;
        Beep();
        ShowMessage(AccountNoLongerRegisteredText(row.account), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return false;
    }
    return true;
}

EntryDraft DraftOf(const SchemeEntry& entry)
{
    EntryDraft draft;
    draft.registrationDate = entry.registrationDate;
    draft.documentNumber = entry.documentNumber;
    draft.documentDate = entry.documentDate;
    draft.description = entry.description;
    for (const SchemeEntryRow& row : entry.rows) {
        if (!row.account.isEmpty())
            draft.lines.push_back({row.account, row.description, Money::fromDouble(row.debit), Money::fromDouble(row.credit)});
    }
    draft.rows = GenericEntryRows(draft.lines);
    return draft;
}

} // namespace

std::optional<PostedEntry> PostSchemeEntry(SchemeEntry& entry, EntryDateFault* refusedDate)
{
    // The dates the fields were left with may never have been checked (a field never entered).
    entry.documentDate = DocumentDateOrRegistration(entry.documentDate, entry.registrationDate);
    const EntryDateFault dates = CheckEntryDates(entry.registrationDate, entry.documentDate, {});
    if (refusedDate)
        *refusedDate = dates;
    if (dates != EntryDateFault::None)
        return std::nullopt;
    FillRowSlots(entry);
    if (!AccountsStillInChart(entry))
        return std::nullopt;
    CheckJournalEntryRows();
    if (EntryRowsInError != 0)
        return std::nullopt;
    return PostJournalEntry(DraftOf(entry), SchemeEntryPositions);
}
