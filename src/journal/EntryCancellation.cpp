#include "journal/EntryCancellation.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "journal/JournalPosting.h"

#include <algorithm>
#include <utility>

namespace {

using namespace ArchiveOperation;

// Where a cancellation reports its calls: the journal's and the year status's.
struct CancellationSites {
    JournalPostingPositions lines;
    ArchiveCallSite readStatus;
    ArchiveCallSite writeStatus;
};

// Where a cancellation reports one line's calls: the account read and rewritten, its mastro's and
// its conto's, then the line's delete; the first line of the entry and the others apart.
struct LineSites {
    AccountPostingSites balances;
    int lineDelete;
};

JournalPostingPositions lineSites(const LineSites& first, const LineSites& later)
{
    JournalPostingPositions at;
    at.firstAccountRead = first.balances.accountRead;
    at.firstReversal = first.balances;
    at.firstLineDelete = first.lineDelete;
    at.accountRead = later.balances.accountRead;
    at.reversal = later.balances;
    at.lineDelete = later.lineDelete;
    at.commit = later.lineDelete;
    at.unlock = later.lineDelete;
    return at;
}

// The closing of the income-statement accounts' positions, which the deferred-VAT collection's
// cancellation shares.
const JournalPostingPositions ClosingIncomeSites = lineSites({{366, 367, 368, 369, 370, 371}, 372}, {{373, 374, 375, 376, 377, 378}, 379});

CancellationSites sitesOf(const QString& kind)
{
    const auto status = [](int read, int write) {
        return std::pair{CallSite(Read, ArchiveDefs::YearStatusArchive, read), CallSite(Write, ArchiveDefs::YearStatusArchive, write)};
    };
    if (kind == QLatin1String("ce")) {
        const auto [read, write] = status(380, 381);
        return {ClosingIncomeSites, read, write};
    }
    if (kind == QLatin1String("cp")) {
        const auto [read, write] = status(404, 405);
        return {lineSites({{382, 383, 384, 385, 386, 387}, 388}, {{389, 390, 391, 400, 401, 402}, 403}), read, write};
    }
    // The opening entry's first line is never taken back: it has no balance positions of its own.
    const auto [read, write] = status(415, 416);
    return {lineSites({{406, 0, 0, 0, 0, 0}, 407}, {{408, 409, 410, 411, 412, 413}, 414}), read, write};
}

const ArchiveCallSite DeferredVatRewrite = CallSite(Write, ArchiveDefs::DeferredVatArchive, 29767);
constexpr int DeferredVatRead = 29768;

QString questionOf(const QString& kind)
{
    if (kind == QLatin1String("ce"))
        return QStringLiteral("Si vogliono annullare le registrazioni della chiusura conti economici ?");
    if (kind == QLatin1String("cp"))
        return QStringLiteral("Si vogliono annullare le registrazioni della chiusura conti patrimoniali ?");
    return QStringLiteral("Si vogliono annullare le registrazioni del bilancio d'apertura ?");
}

// The year status's marks of the procedure that made the entry, cleared under the record's lock.
void clearYearEndMarks(const QString& kind, const CancellationSites& at)
{
    const QString key = QStringLiteral("1");
    if (!ArchiveCallOk(at.readStatus, WaitForRecordLock(YearStatusArchive.Handle, key)))
        return;
    QString indexKey, primaryKey;
    YearStatusRecord& status = YearStatusArchive.Read;
    if (ArchiveCallOk(at.readStatus, VmxGet(YearStatusArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, status))) {
        YearStatusRecord& write = YearStatusArchive.Write;
        write.assign(status);
        if (kind == QLatin1String("ce"))
            write.IncomeAccountsClosed.clear();
        else if (kind == QLatin1String("cp"))
            write.BalanceAccountsClosed.clear();
        else {
            write.OpeningEntryMade.clear();
            write.OpeningEntryDate.clear();
        }
        if (ArchiveCallOk(at.writeStatus, VmxPut(YearStatusArchive.Handle, key, write, WriteMode::Replace)))
            LastArchiveStatus = VmxFlush(YearStatusArchive.Handle);
    }
    LastArchiveStatus = VmxUnlock(YearStatusArchive.Handle, key);
}

// The invoice a deferred-VAT collection collected: its collection date, its number (the
// collection's without the leading "0") and its date are the collection's. Lines that carry the
// invoice's register (as collections once did) must name it; otherwise the invoice's customer is
// the one the collection credits with the invoice's total, which tells apart invoices of two
// registers with the same number and date.
bool collectedBy(const DeferredVatRecord& invoice, const LoadedEntry& collection)
{
    const JournalLineRecord& first = collection.lines.front().second;
    if (invoice.CollectionDate != first.RegistrationDate || invoice.DocumentNumber != first.DocumentNumber.right(5)
        || invoice.DocumentDate != first.DocumentDate)
        return false;
    if (!first.VatRegister.isEmpty())
        return invoice.VatRegister == first.VatRegister;
    const Money total = Money::fromDouble(invoice.InvoiceTotal);
    return std::ranges::any_of(collection.lines, [&](const auto& line) {
        return line.second.AccountCode == invoice.CustomerCode && Money::fromDouble(line.second.Credit) == total;
    });
}

// Inside the removal's unit: the collected invoice's record, found by its document date (index 3)
// and locked, loses its collection date. No record of the collection: nothing to reopen. False when
// a read or the rewrite failed (reported), for the whole removal to be undone.
bool reopenDeferredVat(const LoadedEntry& collection)
{
    const QString documentDate = collection.lines.front().second.DocumentDate;
    DeferredVatRecord& invoice = DeferredVatArchive.Read;
    QString found;
    const std::int16_t scanned = VmxScan(DeferredVatArchive.Handle, 3, documentDate, invoice, [&](const QString& key) {
        if (invoice.DocumentDate != documentDate)
            return false;
        if (collectedBy(invoice, collection))
            found = key;
        return found.isEmpty();
    });
    const ArchiveCallSite read = CallSite(Read, ArchiveDefs::DeferredVatArchive, DeferredVatRead);
    if (scanned != ArchiveStatus::Ok && scanned != ArchiveStatus::NotFound)
        return ArchiveCallOk(read, scanned);
    if (found.isEmpty())
        return true;
    QString indexKey, key;
    const std::int16_t lock = WaitForRecordLock(DeferredVatArchive.Handle, found);
    if (!ArchiveCallOk(read, lock != 0 ? lock : VmxGet(DeferredVatArchive.Handle, 0, ReadMode::Equal, found, indexKey, key, invoice)))
        return false;
    DeferredVatRecord& write = DeferredVatArchive.Write;
    write.assign(invoice);
    write.CollectionDate.clear();
    const bool written = ArchiveCallOk(DeferredVatRewrite, VmxPut(DeferredVatArchive.Handle, found, write, WriteMode::Replace));
    VmxUnlock(DeferredVatArchive.Handle, found);
    return written;
}

// The question; only Yes goes on (a box closed without an answer writes nothing either).
bool confirmed(const QString& question, QString& entry)
{
    entry = SelectedEntryNumber;
    SelectedEntryNumber.clear();
    return ShowMessage(question, MessageStyle::QuestionNo, QStringLiteral("ATTENZIONE")) == MessageResult::Yes;
}

// The question, then the entry's lines off the books and `afterLines` under the posting lock.
void cancelInPlace(const QString& question, ReversalPattern pattern, const JournalPostingPositions& at,
                   const std::function<void(const CancelledEntry&)>& afterLines)
{
    QString entry;
    if (!confirmed(question, entry))
        return;
    ShowHourglassPointer();
    (void)CancelEntryInPlace(entry, pattern, at, afterLines);
    ShowArrowPointer();
}

} // namespace

void CancelYearEndEntry(const QString& kind)
{
    const CancellationSites at = sitesOf(kind);
    const ReversalPattern pattern = kind == QLatin1String("ap") ? ReversalPattern::EverySecondFromSecond : ReversalPattern::EveryLine;
    cancelInPlace(questionOf(kind), pattern, at.lines, [&](const CancelledEntry& cancelled) {
        // A line left in the books keeps the mark: the procedure must not be run again over it.
        if (cancelled.linesKept == 0)
            clearYearEndMarks(kind, at);
    });
}

void CancelDeferredVatCollection()
{
    const QString entry = std::exchange(SelectedEntryNumber, QString());
    // Open before the posting lock, so that no unit that may roll back creates it.
    KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return;
    const std::optional<LoadedEntry> loaded = LoadJournalEntry(entry, ClosingIncomeSites);
    if (!loaded)
        return;
    // A collection counted in a settlement stored for good stays: refused before the question is
    // asked, and again under the posting lock, where it decides.
    const auto collectionOpen = [&] {
        return VatMonthOpen(VatRegisterKind::DeferredCollections, QString(), loaded->lines.front().second.RegistrationDate.mid(4, 2),
                            ClosedMonthUse::Cancellation);
    };
    if (!collectionOpen()
        || ShowMessage(QStringLiteral("Si vuole annullare la registrazione dell'incasso fattura con Iva ad esigibilità differita? "
                                      "Si informa che lo scadenzario clienti non verrà aggiornato."),
                       MessageStyle::QuestionNo, QStringLiteral("ATTENZIONE"))
               != MessageResult::Yes)
        return;
    ShowHourglassPointer();
    // The lines and the invoice's record go back together, or nothing changes.
    EntryPostingSteps steps;
    steps.checkUnderLock = collectionOpen;
    steps.removeAddedRecords = [](const LoadedEntry& old) { return reopenDeferredVat(old); };
    (void)RemoveJournalEntry(*loaded, ClosingIncomeSites, steps);
    ShowArrowPointer();
}
