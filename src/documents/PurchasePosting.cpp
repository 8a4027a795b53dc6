#include "documents/PurchasePosting.h"

#include "documents/ClosedMonths.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/duedates/OpenItemsGeneration.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "documents/PurchaseRegisterLines.h"
#include "documents/RowsFromBooks.h"
#include "documents/SameNumberEntries.h"
#include "journal/JournalPosting.h"

namespace {

using namespace ArchiveOperation;

// The register stays open from one operation to the next, as the journal does; it is open
// before the posting lock is taken.
bool registerOpen()
{
    KeepArchiveOpen(ArchiveDefs::PurchaseVatRegister);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// After the reservation, under the lock: the entry takes the protocol reserved.
void carryProtocol(PurchaseDraft& draft)
{
    draft.entry.protocol = FiveDigitNumber(draft.protocol);
    draft.protocolReserved = true;
}

// The protocol of `draft` reserved under the lock of its register's counter; the entry carries
// the number reserved. `own`: a revision's key, free to it.
RegisterNumberReservation reservation(PurchaseDraft& draft, const PurchasePositions& positions, const QString& own)
{
    RegisterNumberReservation r;
    r.counterPrefix = QStringLiteral("prot");
    r.vatRegister = draft.header.vatRegister;
    r.number = &draft.protocol;
    r.carry = [&draft] { carryProtocol(draft); };
    r.ownKey = own;
    r.raiseCounter = own.isNull();
    r.raisePositions = positions.protocolRaise;
    r.takenQuestion = ProtocolTakenQuestion;
    r.taken = [&positions](const QString& key) {
        return PurchaseRegisterHolds(key, CallSite(Read, ArchiveDefs::PurchaseVatRegister, positions.registerLines.insert));
    };
    return r;
}

DueDateSchedules supplierSchedule(const PurchasePositions& positions)
{
    return {{ScheduleKind::Supplier, positions.dueDateDelete}};
}

// After the entry's lines and rows (`posted`): the register lines, then the due dates: those of a
// new document, or, revising `old`, those the revision leaves (its box ticked when the draft asks
// for due dates), an invoice's payments left on its old number and date said.
bool addRecords(const PurchaseDraft& draft, const PurchasePositions& positions, const PostedEntry& posted,
                const LoadedPurchase* old = nullptr)
{
    QString supplierCode;
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.journal.accountLookup),
                       FindAccountByName(draft.header.partyName, supplierCode)))
        return false;
    if (!AppendPurchaseRegisterLines(draft, supplierCode, positions.registerLines))
        return false;
    const auto& due = draft.dueDates;
    if (old)
        return ReviseDueDates(old->dueDates, due.value_or(PurchaseDueDateRequest(draft.header, draft.creditNote)), supplierCode,
                              due.has_value(), supplierSchedule(positions), posted.entryNumber);
    return !due || GenerateOpenItemsFromPaymentTerms(due->partyName, due->amount, due->reference, due->documentDate, due->paymentTerms);
}

// The records `old` added; its open due dates too unless a revision gives them their due dates.
bool removeAddedRecords(const LoadedPurchase& old, const PurchasePositions& positions, bool dueDates)
{
    return RemovePurchaseRegisterLines(old.registerKey, positions.registerLines)
        && (!dueDates || RemoveOpenDueDates(old.dueDates, supplierSchedule(positions)));
}

} // namespace

bool ConfirmPurchaseInvoiceNotRegistered(const DocumentHeader& header)
{
    QString supplierCode;
    if (FindAccountByName(header.partyName, supplierCode) != ArchiveStatus::Ok)
        return true;
    KeepArchiveOpen(ArchiveDefs::JournalArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return true;
    // A credit note's or a payment's supplier line names the invoice under the same reference, and
    // may stand before the invoice's own once a revision wrote that again.
    bool found = false;
    if (!DocumentUnderItsItem(OpenItemReferenceOf(supplierCode, DateToYmd(header.documentDate), header.number), QStringLiteral("fa"),
                              found)
        || !found)
        return true;
    return ShowMessage(QStringLiteral("Una fattura con lo stesso numero e data risulta già registrata. Procedere ugualmente con la "
                                      "registrazione ?"),
                       MessageStyle::QuestionNo, QString())
        == MessageResult::Yes;
}

std::optional<PostedEntry> PostPurchaseDocument(PurchaseDraft& draft, const PurchasePositions& positions)
{
    if (!registerOpen())
        return std::nullopt;
    const RegisterNumberReservation reserve = reservation(draft, positions, QString());
    EntryPostingSteps steps;
    steps.addRecords = [&](const PostedEntry& posted) { return addRecords(draft, positions, posted); };
    ReserveRegisterNumberInPosting(steps, reserve);
    RefuseClosedMonths(steps, VatRegisterKind::Purchases, {draft.header}, ClosedMonthUse::Registration);
    return PostJournalEntry(draft.entry, positions.journal, steps);
}

std::optional<PostedEntry> ReplacePurchaseDocument(const LoadedPurchase& old, PurchaseDraft& corrected, const PurchasePositions& positions)
{
    if (!registerOpen())
        return std::nullopt;
    const RegisterNumberReservation reserve = reservation(corrected, positions, old.registerKey);
    EntryPostingSteps steps;
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions, false); };
    steps.addRecords = [&](const PostedEntry& posted) { return addRecords(corrected, positions, posted, &old); };
    ReserveRegisterNumberInPosting(steps, reserve);
    RefuseClosedMonths(steps, VatRegisterKind::Purchases, {old.header, corrected.header}, ClosedMonthUse::Registration);
    return ReplaceJournalEntry(old.entry, corrected.entry, positions.journal, steps);
}

bool AskRevisedDueDatesAnew(const LoadedPurchase& old, const PurchaseDraft& corrected, const PurchasePositions& positions)
{
    return corrected.dueDates && AskDueDatesAnew(old.dueDates, *corrected.dueDates, supplierSchedule(positions));
}

bool RemovePurchaseDocument(const LoadedPurchase& old, const PurchasePositions& positions)
{
    if (!registerOpen())
        return false;
    EntryPostingSteps steps;
    steps.removeAddedRecords = [&](const LoadedEntry&) { return removeAddedRecords(old, positions, true); };
    RefuseClosedMonths(steps, VatRegisterKind::Purchases, {old.header}, ClosedMonthUse::Cancellation);
    return RemoveJournalEntry(old.entry, positions.journal, steps);
}

std::optional<LoadedPurchase> LoadPurchaseDocument(const QString& entryNumber, const PurchasePositions& positions)
{
    auto entry = LoadJournalEntry(entryNumber, positions.journal);
    if (!entry)
        return std::nullopt;
    LoadedPurchase loaded;
    loaded.entry = std::move(*entry);
    const JournalLineRecord& first = loaded.entry.lines.front().second;
    DocumentHeader& header = loaded.header;
    header.registrationDate = YmdToDate(first.RegistrationDate);
    const qint64 number = first.DocumentNumber.toLongLong();
    header.number = number == 0 ? QString() : QString::number(number);
    header.documentDate = YmdToDate(first.DocumentDate);
    header.description = first.Description;
    header.vatRegister = first.VatRegister;
    const bool creditNote = first.EntryKind == QLatin1String("ca");
    header.total = Money::fromDouble(creditNote ? first.Debit : first.Credit);
    if (ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.supplierRead), FindAccountByCode(first.AccountCode)))
        header.partyName = AccountArchive.Read.Name;
    const qint64 protocol = first.VatProtocol.toLongLong();
    loaded.protocol = protocol == 0 ? QString() : QString::number(protocol);
    if (creditNote) {
        // The supplier's line names the credited invoice: code, date "yyyymmdd", six digits.
        const QString reference = first.OpenItemReference.mid(first.AccountCode.size());
        loaded.credited.date = YmdToDate(reference.left(8));
        const qint64 credited = reference.mid(8).toLongLong();
        loaded.credited.number = credited == 0 ? QString() : QString::number(credited);
    }
    loaded.registerKey = RegisterAndNumber(header.vatRegister, first.VatProtocol);
    loaded.dueDates = {first.AccountCode, first.DocumentNumber, first.DocumentDate, PurchaseDueDateRequest(header, creditNote).amount,
                       loaded.entry.entryNumber};
    loaded.heldDueDates = ReadHeldDueDates(loaded.dueDates, supplierSchedule(positions));
    registerOpen();
    const std::vector<VatCodeGroup> registered = PurchaseRegisterGroups(loaded.registerKey);
    const BookedRows booked = BookedRowsOf(loaded.entry, {DeductibleVatAccount, NonDeductibleVatAccount}, creditNote,
                                           NonDeductibleToCostWords, registered, creditNote);
    // Lines of a row's non-deductible VAT tell that it went to cost when the entry was posted.
    const bool toCost = !booked.vatToCost.empty();
    const std::optional<CreditedInvoice> credited = creditNote ? std::optional(loaded.credited) : std::nullopt;
    const RowsShown shown = DocumentRowsShown(loaded.entry, booked, registered, [&](const DocumentRows& rows) {
        const PurchaseDraft draft = MakePurchaseDraft(header, loaded.protocol, rows, toCost, credited, PurchaseDueDates::None);
        return RowsPosting{draft.entry.lines, draft.registerLines};
    });
    loaded.rows = shown.rows;
    loaded.rowsLost = shown.lost;
    return loaded;
}
