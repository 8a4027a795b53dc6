#include "documents/DocumentPosting.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "documents/ClosedMonths.h"
#include "documents/RowsFromBooks.h"
#include "journal/JournalPosting.h"

namespace {

using namespace ArchiveOperation;

// The register, and the deferred-VAT archive when the document has a record there, stay open
// from one operation to the next, as the journal does; they are open before the posting lock is
// taken, so that no unit that may roll back creates them.
bool archivesOpen(bool deferredVat)
{
    KeepArchiveOpen(ArchiveDefs::SalesVatRegister);
    if (LastArchiveStatus == ArchiveStatus::Ok && deferredVat)
        KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// Under the lock: the VAT of a deferred-VAT invoice was not collected since it was loaded. Its
// collection moved the VAT on; taking the invoice off the books would let it be collected twice.
bool notCollected(const LoadedDocument& old)
{
    if (!old.deferredVat || !DeferredVatCollected(*old.deferredVat))
        return true;
    Beep();
    ShowMessage(DeferredVatCollectedText, MessageStyle::Exclamation, QString());
    return false;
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

DueDateSchedules customerSchedules(const DocumentPositions& positions)
{
    return {{ScheduleKind::CustomerRemittance, positions.remittanceDelete}, {ScheduleKind::CustomerBankReceipt, positions.bankReceiptDelete}};
}

// After the entry's lines and rows (`posted`): the register lines, then the due dates: those of a
// new document, or, revising `old`, those the revision leaves (its box ticked when the draft asks
// for due dates), an invoice's collections left on its old number and date said.
bool addRecords(const DocumentDraft& draft, const DocumentPositions& positions, const PostedEntry& posted,
                const LoadedDocument* old = nullptr)
{
    QString customerCode;
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.journal.accountLookup),
                       FindAccountByName(draft.header.partyName, customerCode)))
        return false;
    if (!AppendSalesRegisterLines(draft, customerCode, positions.registerLines))
        return false;
    if (draft.deferredVat && !AppendDeferredVat(*draft.deferredVat, customerCode, positions.deferredVat))
        return false;
    const auto& due = draft.dueDates;
    if (old && draft.kind.dueDates)
        return ReviseDueDates(old->dueDates, due.value_or(DocumentDueDateRequest(draft.kind, draft.header)), customerCode,
                              due.has_value(), customerSchedules(positions), posted.entryNumber);
    return !due || GenerateOpenItemsFromPaymentTerms(due->partyName, due->amount, due->reference, due->documentDate);
}

// The records `old` added; its open due dates too unless a revision gives them their due dates.
bool removeAddedRecords(const LoadedDocument& old, const DocumentPositions& positions, bool dueDates)
{
    return RemoveSalesRegisterLines(old.registerKey, positions.registerLines)
        && (!old.deferredVat || RemoveDeferredVatRecords(*old.deferredVat, positions.deferredVat))
        && (!dueDates || RemoveOpenDueDates(old.dueDates, customerSchedules(positions)));
}

} // namespace

std::optional<PostedEntry> PostDocument(const DocumentDraft& draft, const DocumentPositions& positions)
{
    if (!archivesOpen(draft.deferredVat.has_value()))
        return std::nullopt;
    EntryPostingSteps steps;
    steps.checkUnderLock = [&] { return numberFree(draft.registerKey, positions); };
    steps.addRecords = [&](const PostedEntry& posted) { return addRecords(draft, positions, posted); };
    RefuseClosedMonths(steps, VatRegisterKind::Sales, {draft.header}, ClosedMonthUse::Registration);
    return PostJournalEntry(draft.entry, positions.journal, steps);
}

std::optional<PostedEntry> ReplaceDocument(const LoadedDocument& old, const DocumentDraft& corrected, const DocumentPositions& positions)
{
    if (!archivesOpen(old.deferredVat || corrected.deferredVat))
        return std::nullopt;
    EntryPostingSteps steps;
    // The document's own number is free: its lines go before the corrected ones are written.
    steps.checkUnderLock = [&] {
        return notCollected(old) && (corrected.registerKey == old.registerKey || numberFree(corrected.registerKey, positions));
    };
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions, !corrected.kind.dueDates); };
    steps.addRecords = [&](const PostedEntry& posted) { return addRecords(corrected, positions, posted, &old); };
    RefuseClosedMonths(steps, VatRegisterKind::Sales, {old.header, corrected.header}, ClosedMonthUse::Registration);
    return ReplaceJournalEntry(old.entry, corrected.entry, positions.journal, steps);
}

bool AskRevisedDueDatesAnew(const LoadedDocument& old, const DocumentDraft& corrected, const DocumentPositions& positions)
{
    return corrected.kind.dueDates && corrected.dueDates && AskDueDatesAnew(old.dueDates, *corrected.dueDates, customerSchedules(positions));
}

bool RemoveDocument(const LoadedDocument& old, const DocumentPositions& positions)
{
    if (!archivesOpen(old.deferredVat.has_value()))
        return false;
    EntryPostingSteps steps;
    steps.checkUnderLock = [&] { return notCollected(old); };
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions, true); };
    RefuseClosedMonths(steps, VatRegisterKind::Sales, {old.header}, ClosedMonthUse::Cancellation);
    return RemoveJournalEntry(old.entry, positions.journal, steps);
}

std::optional<LoadedDocument> LoadDocument(const QString& entryNumber, const DocumentKind& kind, const DocumentPositions& positions)
{
    auto loaded = LoadDocumentAsTyped(entryNumber, kind, positions);
    if (!loaded)
        return loaded;
    KeepArchiveOpen(ArchiveDefs::SalesVatRegister);
    ChooseRowsShown(*loaded, kind, SalesRegisterGroups(loaded->registerKey),
                    [&](const DocumentRows& rows) { return MakeDocumentDraft(kind, loaded->header, rows); });
    return loaded;
}

void ChooseRowsShown(LoadedDocument& loaded, const DocumentKind& kind, const std::vector<VatCodeGroup>& registered,
                     const std::function<DocumentDraft(const DocumentRows&)>& draftOf)
{
    const BookedRows booked = BookedRowsOf(loaded.entry, {kind.vatAccount}, !kind.partyCredited, QString(), registered, kind.creditNote);
    const RowsShown shown = DocumentRowsShown(loaded.entry, booked, registered, [&](const DocumentRows& rows) {
        const DocumentDraft draft = draftOf(rows);
        return RowsPosting{draft.entry.lines, draft.registerLines};
    });
    loaded.rows = shown.rows;
    loaded.rowsLost = shown.lost;
}

std::optional<LoadedDocument> LoadDocumentAsTyped(const QString& entryNumber, const DocumentKind& kind,
                                                  const DocumentPositions& positions)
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
    header.total = Money::fromDouble(kind.partyCredited ? first.Credit : first.Debit);
    if (kind.creditNote) {
        // The party's open item names the credited invoice: its date and six-digit number last.
        const QString reference = first.OpenItemReference;
        const qint64 credited = reference.right(6).toLongLong();
        header.creditedNumber = credited == 0 ? QString() : QString::number(credited);
        header.creditedDate = YmdToDate(reference.mid(reference.size() - 14, 8));
    }
    if (ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.partyRead), FindAccountByCode(first.AccountCode)))
        header.partyName = AccountArchive.Read.Name;
    loaded.rows = DocumentRowsOfTyped(loaded.entry.rows);
    loaded.registerKey = RegisterAndNumber(header.vatRegister, header.number);
    loaded.dueDates = {first.AccountCode, loaded.registerKey, first.DocumentDate, DocumentDueDateRequest(kind, header).amount,
                       loaded.entry.entryNumber};
    loaded.heldDueDates = kind.dueDates ? ReadHeldDueDates(loaded.dueDates, customerSchedules(positions)) : HeldDueDates::Own;
    if (kind.deferredVat) {
        loaded.deferredVat = DeferredVatInvoice{header.vatRegister, first.DocumentNumber.right(5), first.DocumentDate};
        KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
        loaded.deferredVatCollected = LastArchiveStatus == ArchiveStatus::Ok && DeferredVatCollected(*loaded.deferredVat);
    }
    return loaded;
}
