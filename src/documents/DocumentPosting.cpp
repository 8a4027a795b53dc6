#include "documents/DocumentPosting.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "journal/JournalPosting.h"

namespace {

using namespace ArchiveOperation;

// The register stays open from one operation to the next, as the journal does; it is open
// before the posting lock is taken.
bool registerOpen()
{
    KeepArchiveOpen(ArchiveDefs::SalesVatRegister);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// Under the lock: the register holds no line of another document under `key`.
bool numberFree(const QString& key, const DocumentPositions& positions)
{
    if (!SalesRegisterHolds(key, CallSite(Read, ArchiveDefs::SalesVatRegister, positions.registerLines.insert)))
        return true;
    Beep();
    ShowMessage(InvoiceAlreadyRegisteredText, MessageStyle::Exclamation, QString());
    return false;
}

// After the entry's lines and rows: the register lines, then the due dates.
bool addRecords(const DocumentDraft& draft, const DocumentPositions& positions)
{
    QString customerCode;
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.journal.accountLookup),
                       FindAccountByName(draft.header.partyName, customerCode)))
        return false;
    if (!AppendSalesRegisterLines(draft, customerCode, positions.registerLines))
        return false;
    const auto& due = draft.dueDates;
    return !due || GenerateOpenItemsFromPaymentTerms(due->partyName, due->amount, due->reference, due->documentDate);
}

bool removeAddedRecords(const LoadedDocument& old, const DocumentPositions& positions)
{
    return RemoveSalesRegisterLines(old.registerKey, positions.registerLines)
        && RemoveOpenDueDates(old.dueDates, positions.remittanceDelete, positions.bankReceiptDelete);
}

} // namespace

std::optional<PostedEntry> PostDocument(const DocumentDraft& draft, const DocumentPositions& positions)
{
    if (!registerOpen())
        return std::nullopt;
    EntryPostingSteps steps;
    steps.checkUnderLock = [&] { return numberFree(draft.registerKey, positions); };
    steps.addRecords = [&](const PostedEntry&) { return addRecords(draft, positions); };
    return PostJournalEntry(draft.entry, positions.journal, steps);
}

std::optional<PostedEntry> ReplaceDocument(const LoadedDocument& old, const DocumentDraft& corrected, const DocumentPositions& positions)
{
    if (!registerOpen())
        return std::nullopt;
    EntryPostingSteps steps;
    // The document's own number is free: its lines go before the corrected ones are written.
    steps.checkUnderLock = [&] { return corrected.registerKey == old.registerKey || numberFree(corrected.registerKey, positions); };
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions); };
    steps.addRecords = [&](const PostedEntry&) { return addRecords(corrected, positions); };
    return ReplaceJournalEntry(old.entry, corrected.entry, positions.journal, steps);
}

bool RemoveDocument(const LoadedDocument& old, const DocumentPositions& positions)
{
    if (!registerOpen())
        return false;
    EntryPostingSteps steps;
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions); };
    return RemoveJournalEntry(old.entry, positions.journal, steps);
}

std::optional<LoadedDocument> LoadDocument(const QString& entryNumber, const DocumentPositions& positions)
{
    auto entry = LoadJournalEntry(entryNumber, positions.journal);
    if (!entry)
        return std::nullopt;
    LoadedDocument loaded;
    loaded.entry = std::move(*entry);
    const JournalLineRecord& first = loaded.entry.lines.front().second;
    DocumentHeader& header = loaded.header;
    header.registrationDate = YmdToDate(first.RegistrationDate);
    const qint64 number = first.DocumentNumber.toLongLong();
    header.number = number == 0 ? QString() : QString::number(number);
    header.documentDate = YmdToDate(first.DocumentDate);
    header.description = first.Description;
    header.vatRegister = first.VatRegister;
    header.total = Money::fromDouble(first.Debit);
    if (ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.partyRead), FindAccountByCode(first.AccountCode)))
        header.partyName = AccountArchive.Read.Name;
    loaded.rows = DocumentRowsOfTyped(loaded.entry.rows);
    loaded.registerKey = RegisterAndNumber(header.vatRegister, header.number);
    loaded.dueDates = {first.AccountCode, loaded.registerKey, first.DocumentDate};
    loaded.settledDueDates = HasSettledDueDates(loaded.dueDates);
    return loaded;
}
