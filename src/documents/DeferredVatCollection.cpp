/*
 * Lists sales invoices whose deferred VAT is not yet collected, and collects one by posting a
 * four-line journal entry. A list line ends with its record's key, which comes back as the input
 * of the collection. The invoice is read three times: before the posting lock to get the figures
 * of the entry, under that lock, and again under its own record lock just before it is stamped.
 * The two later reads must match the first, or the posting is refused. Stamping the record and
 * settling the customer's open items run as a step of the journal posting, and a false result from
 * either refuses it.
 */
#include "documents/DeferredVatCollection.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "journal/JournalPosting.h"
#include "parties/OpenItemLines.h"

#include <QHash>

namespace {

using namespace ArchiveOperation;

// The key closes each list line and is cut back off by this length, so it relies on record keys of
// exactly eight characters.
constexpr int KeyLength = 8;

// Gone covers both a missing record and one already collected, since the user gets the same
// message for either. Failed has already been reported, so callers add no message of their own.
enum class RecordState { Pending, Gone, Failed };

// The record by its key into `record`: still there and not collected, gone (or collected), or a
// read that failed (reported).
RecordState readPending(const QString& key, DeferredVatRecord& record, const DeferredVatCollectionPositions& positions)
{
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(DeferredVatArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, record);
    // Tested before ArchiveCallOk so that a removed record becomes Gone and not a reported read
    // failure.
    if (status == ArchiveStatus::NotFound) {
        LastArchiveStatus = status;
        return RecordState::Gone;
    }
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::DeferredVatArchive, positions.recordRead), status))
        return RecordState::Failed;
    return record.CollectionDate.isEmpty() ? RecordState::Pending : RecordState::Gone;
}

// The invoice as it was read before the lock: the entry was made from these figures.
bool sameInvoice(const DeferredVatRecord& a, const DeferredVatRecord& b)
{
    // The amounts are compared exactly, without a tolerance, because both sides are stored values
    // read back and neither is computed here. The collection date is left out: readPending has
    // already checked it.
    return a.DocumentNumber == b.DocumentNumber && a.DocumentDate == b.DocumentDate && a.VatRegister == b.VatRegister
        && a.CustomerCode == b.CustomerCode && a.VatTotal == b.VatTotal && a.InvoiceTotal == b.InvoiceTotal;
}

void sayGone(bool insideUnit)
{
    // True only from stampCollected, which holds the record lock at that moment, so the message
    // goes through ShowMessageAfterWork.
    if (insideUnit) {
        ShowMessageAfterWork(DeferredVatInvoiceGoneText(), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return;
    }
    Beep();
    ShowMessage(DeferredVatInvoiceGoneText(), MessageStyle::Exclamation, QStringLiteral("Errore"));
}

// Inside the unit: the record stamped with the collection date under its record lock.
bool stampCollected(const QString& key, const DeferredVatRecord& chosen, const QString& collected,
                    const DeferredVatCollectionPositions& positions, bool& gone)
{
    const ArchiveCallSite read = CallSite(Read, ArchiveDefs::DeferredVatArchive, positions.recordRead);
    // The lock comes before the read: a record read first could be changed by another copy before
    // it is written back, and the write would undo that change.
    if (!ArchiveCallOk(read, WaitForRecordLock(DeferredVatArchive.Handle, key)))
        return false;
    DeferredVatRecord& record = DeferredVatArchive.Read;
    const RecordState state = readPending(key, record, positions);
    // A record still pending but with other figures counts as gone too, because the entry being
    // posted was made from the figures in chosen.
    if (state != RecordState::Pending || !sameInvoice(record, chosen)) {
        if (state != RecordState::Failed) {
            gone = true;
            sayGone(true);
        }
        return false;
    }
    DeferredVatRecord& write = DeferredVatArchive.Write;
    // The whole record is copied first, as the write replaces it entirely; only the collection
    // date differs.
    write.assign(record);
    write.CollectionDate = collected;
    if (!ArchiveCallOk(CallSite(Write, ArchiveDefs::DeferredVatArchive, positions.recordWrite),
                       VmxPut(DeferredVatArchive.Handle, key, write, WriteMode::Replace)))
        return false;
    VmxUnlock(DeferredVatArchive.Handle, key);
    return true;
}

// An open item of the invoice: the customer's, not settled, of the same register, number (as a
// number) and document date.
bool itemOfInvoice(const CustomerRemittanceDueRecord& item, const DeferredVatRecord& invoice)
{
    // A credit note of the register, number and date keeps its own due dates there, below 0.
    constexpr ScheduleKind kind = ScheduleKind::CustomerRemittance;
    return item.SettlementDate.isEmpty() && item.Amount > 0
        && SameDocument(kind, DueDateIdentity(kind, item.AccountCode, item.DocumentReference, item.DocumentDate),
                        DeferredVatIdentity(invoice));
}

// Inside the unit: every open item of the invoice settled, each under its record lock.
bool settleInvoiceItems(const DeferredVatRecord& invoice, const QString& settled, const DeferredVatCollectionPositions& positions)
{
    const ArchiveCallSite read = CallSite(Read, ArchiveDefs::CustomerRemittanceSchedule, positions.itemRead);
    const ArchiveCallSite write = CallSite(Write, ArchiveDefs::CustomerRemittanceSchedule, positions.itemWrite);
    auto& slot = CustomerRemittanceSchedule;
    // The scan and the later reads under lock fill the same slot.Read, so the keys are gathered
    // first and the items are rewritten only once the scan has ended.
    std::vector<QString> keys;
    CustomerRemittanceDueRecord& item = slot.Read;
    const std::int16_t scanned = VmxScan(slot.Handle, 3, invoice.CustomerCode, item, [&](const QString& key) {
        // Ends the scan at the first item of another customer, which relies on index 3 keeping one
        // customer's items together.
        if (item.AccountCode != invoice.CustomerCode)
            return false;
        if (itemOfInvoice(item, invoice))
            keys.push_back(key);
        return true;
    });
    // NotFound is accepted: an invoice without open remittance items can still be collected.
    if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound) {
        ArchiveCall(read, scanned);
        return false;
    }
    for (const QString& key : keys) {
        QString indexKey, primaryKey;
        const std::int16_t lock = WaitForRecordLock(slot.Handle, key);
        // When the lock is refused its status is reported in place of the read's, and no read is
        // made. An item removed since the scan fails here and refuses the whole posting.
        if (!ArchiveCallOk(read, lock != 0 ? lock : VmxGet(slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, item)))
            return false;
        // Settled meanwhile by another copy: it keeps its own date.
        if (itemOfInvoice(item, invoice)) {
            slot.Write = item;
            slot.Write.SettlementDate = settled;
            if (!ArchiveCallOk(write, VmxPut(slot.Handle, key, slot.Write, WriteMode::Replace)))
                return false;
        }
        VmxUnlock(slot.Handle, key);
    }
    return true;
}

} // namespace

QString DeferredVatInvoiceGoneText()
{
    return QStringLiteral("La fattura è stata incassata o eliminata da un'altra postazione dopo che l'elenco è stato letto: "
                          "nulla è stato registrato. L'elenco delle fatture è stato aggiornato.");
}

std::vector<PendingDeferredVatLine> PendingDeferredVatInvoices()
{
    std::vector<PendingDeferredVatLine> lines;
    KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return lines;
    QHash<QString, QString> names;  // each customer read once
    DeferredVatRecord& record = DeferredVatArchive.Read;
    // Records are copied out because the scan reuses one record for each step; customer names are
    // looked up afterwards.
    std::vector<std::pair<QString, DeferredVatRecord>> pending;
    VmxScan(DeferredVatArchive.Handle, 3, QString(), record, [&](const QString& key) {
        if (record.CollectionDate.isEmpty())
            pending.emplace_back(key, record);
        return true;
    });
    for (const auto& [key, invoice] : pending) {
        auto name = names.find(invoice.CustomerCode);
        // A name that cannot be read is kept as empty, so the failed lookup is not repeated for
        // the customer's other invoices.
        if (name == names.end())
            name = names.insert(invoice.CustomerCode,
                                FindAccountByCode(invoice.CustomerCode) == ArchiveStatus::Ok ? AccountArchive.Read.Name : QString());
        const qint64 number = qint64(LeadingNumberValue(invoice.DocumentNumber));
        QString text = invoice.VatRegister.left(1).leftJustified(1) + u' ';
        text += (number == 0 ? QString() : QString::number(number)).rightJustified(5) + u' ';
        text += YmdToDate(invoice.DocumentDate).leftJustified(10) + u' ';
        // Names are cut at 31 characters as well as padded, which keeps the amount column in
        // place. The other fields are only padded, so an oversized one shifts the rest of the
        // line; the key is still found, being taken from the right.
        text += name->leftJustified(31, u' ', true);
        text += FormatAmount(Money::fromDouble(invoice.InvoiceTotal), QStringLiteral("###,###,##0.00")).rightJustified(14);
        text += QString(10, u' ') + key;
        lines.push_back({key, text});
    }
    return lines;
}

QString DeferredVatKeyOfLine(const QString& line)
{
    return line.right(KeyLength);
}

// The entry balances by construction: with a total of 1220.00 and VAT of 220.00, the debits are
// 1220.00 + 220.00 and the credits the same, 1440.00 on each side.
EntryDraft MakeDeferredVatCollectionEntry(const DeferredVatRecord& record, const QString& customerName,
                                          const DeferredVatCollectionInput& input)
{
    EntryDraft entry;
    entry.registrationDate = input.registrationDate;
    entry.documentNumber = u'0' + record.DocumentNumber;
    entry.documentDate = YmdToDate(record.DocumentDate);
    entry.description = input.description;
    entry.linesAddWords = false;
    entry.kind = QStringLiteral("if");
    entry.origin = 2;
    const Money total = Money::fromDouble(record.InvoiceTotal);
    const Money vat = Money::fromDouble(record.VatTotal);
    entry.lines = {{input.counterAccount, {}, total, {}, {}, {}},
                   {customerName, {}, {}, total, {}, {}},
                   {AccountNameOrCode(QStringLiteral("00025")), {}, vat, {}, {}, {}},
                   {AccountNameOrCode(QStringLiteral("00012")), {}, {}, vat, {}, {}}};
    return entry;
}

DeferredVatCollectionOutcome CollectDeferredVatInvoice(const DeferredVatCollectionInput& input,
                                                       const DeferredVatCollectionPositions& positions)
{
    DeferredVatCollectionOutcome outcome;
    // Open before the posting lock, so that no unit that may roll back creates them.
    KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return outcome;
    KeepArchiveOpen(ArchiveDefs::CustomerRemittanceSchedule);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return outcome;
    DeferredVatRecord chosen;
    // This read takes no lock. It supplies the figures for the entry and turns away an invoice
    // already gone before any posting starts.
    switch (readPending(input.recordKey, chosen, positions)) {
    case RecordState::Failed: return outcome;
    case RecordState::Gone:
        outcome.invoiceGone = true;
        sayGone(false);
        return outcome;
    case RecordState::Pending: break;
    }
    const QString customerName = AccountNameOrCode(chosen.CustomerCode);
    const QString collected = DateToYmd(input.registrationDate);

    EntryPostingSteps steps;
    // Both steps capture locals by reference, so they must not be kept or run after this function
    // returns.
    steps.checkUnderLock = [&] {
        // Characters 3 and 4 of the date are the month: "15/03/2024" gives "03".
        if (!VatMonthOpen(VatRegisterKind::DeferredCollections, QString(), input.registrationDate.mid(3, 2)))
            return false;
        // Read into a separate record so that chosen keeps the earlier figures for the comparison.
        DeferredVatRecord now;
        const RecordState state = readPending(input.recordKey, now, positions);
        if (state == RecordState::Pending && sameInvoice(now, chosen))
            return true;
        if (state != RecordState::Failed) {
            outcome.invoiceGone = true;
            sayGone(false);
        }
        return false;
    };
    steps.addRecords = [&](const PostedEntry&) {
        // Cleared on entry, so the flag tells only what this run of the step found.
        outcome.invoiceGone = false;
        // The order matters: items are settled only after the invoice has been confirmed and
        // stamped under its lock. Both get the registration date.
        return stampCollected(input.recordKey, chosen, collected, positions, outcome.invoiceGone)
            && settleInvoiceItems(chosen, collected, positions);
    };
    outcome.posted = PostJournalEntry(MakeDeferredVatCollectionEntry(chosen, customerName, input), positions.journal, steps);
    return outcome;
}
