#include "core/entry/ClosedVatPeriods.h"

#include "core/entry/EarlierSettlements.h"
#include "core/entry/VatMonthsClosing.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/dates/MonthNames.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

#include <algorithm>
#include <optional>

const QString VatSettledCounter = QStringLiteral("liqiva");

namespace {

using namespace ArchiveOperation;

constexpr ArchiveCallSite ReadClosedMonth = CallSite(Read, ArchiveDefs::CounterArchive, 57);
constexpr ArchiveCallSite ReadSettledMonth = CallSite(Read, ArchiveDefs::CounterArchive, 1005);
constexpr ArchiveCallSite WriteSettledMonth = CallSite(Write, ArchiveDefs::CounterArchive, 1006);

// A stored month "01" to "12" as its number; 0 for none or a text that names no month.
int monthNumber(const QString& text)
{
    bool number = false;
    const int month = text.trimmed().toInt(&number);
    return number && month >= 1 && month <= 12 ? month : 0;
}

// The month a counter keeps, `whenMissing` when the counter is missing (0: never printed or
// settled); nothing when it could not be read (reported).
std::optional<int> storedMonth(const QString& counter, const ArchiveCallSite& site,
                               std::optional<int> (*whenMissing)() = [] { return std::optional<int>(0); })
{
    QString indexKey, primaryKey;
    CounterRecord read;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counter, indexKey, primaryKey, read);
    if (status == ArchiveStatus::NotFound)
        return whenMissing();
    if (!ArchiveCallOk(site, status))
        return std::nullopt;
    return monthNumber(read.Text);
}

// How far a book was closed for good. Books settled only by an earlier version have no "liqiva":
// their stored balances tell.
std::optional<int> closedMonth(const QString& counter)
{
    return counter == VatSettledCounter ? storedMonth(counter, ReadClosedMonth, ReadMonthSettledByBalances)
                                        : storedMonth(counter, ReadClosedMonth);
}

QString registerCounter(VatRegisterKind kind, const QString& vatRegister)
{
    switch (kind) {
    case VatRegisterKind::Sales: return QStringLiteral("regiv") + vatRegister;
    case VatRegisterKind::Purchases: return QStringLiteral("regia") + vatRegister;
    case VatRegisterKind::Takings:
    case VatRegisterKind::DeferredCollections: break;
    }
    return QString();
}

QString registerName(VatRegisterKind kind, const QString& vatRegister)
{
    return (kind == VatRegisterKind::Sales ? QStringLiteral("Il registro iva vendite ") : QStringLiteral("Il registro iva acquisti "))
        + vatRegister;
}

QString refusal(const QString& closedBy, int month, ClosedMonthUse use)
{
    return closedBy + QStringLiteral(": il mese di ") + MonthNames[month] + QStringLiteral(" è chiuso. ")
        + (use == ClosedMonthUse::Registration ? QStringLiteral("Inserire una data di registrazione in un periodo aperto.")
           : use == ClosedMonthUse::RegistrationByDocumentDate
               ? QStringLiteral("Inserire una data del documento in un periodo aperto.")
               : QStringLiteral("Le registrazioni di un periodo chiuso non possono essere annullate."));
}

// Under the posting lock the box, which asks nothing, comes once the lock is let go (PostingLock).
void refuse(const QString& closedBy, int month, ClosedMonthUse use)
{
    Beep();
    ShowMessage(refusal(closedBy, month, use), MessageStyle::Exclamation, QStringLiteral("Errore"));
}

} // namespace

namespace {

// A book whose months close for good: the counter recording how far it was closed, and what the
// refusal says of it, closed up to a month or being closed by another copy.
struct ClosingBook {
    QString counter;
    QString closedUpTo;  // followed by the month's name
    QString beingClosed;
};

ClosingBook registerBook(VatRegisterKind kind, const QString& vatRegister)
{
    const QString name = registerName(kind, vatRegister);
    return {registerCounter(kind, vatRegister), name + QStringLiteral(" è stato stampato in definitiva al mese di "),
            name + QStringLiteral(" è in stampa definitiva su un'altra postazione")};
}

ClosingBook settlementBook()
{
    return {VatSettledCounter, QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di "),
            QStringLiteral("La liquidazione iva è in stampa definitiva su un'altra postazione")};
}

// Whether another copy of the program is closing `month` of the book `counter` keeps; none, reported,
// when it can't be told.
std::optional<bool> closingElsewhere(const QString& counter, int month)
{
    const std::optional<bool> closing = VatMonthClosingElsewhere(counter, month);
    if (!closing)
        ReportArchiveError(ReadClosedMonth);
    return closing;
}

// Whether the month is open in the book: after the month its counter keeps, and not among the
// months another copy of the program is closing now. The months' lock is asked before the counter
// is read: a close holds them until its counter is committed, so a month found free was either not
// yet being closed (and the close waits for this posting) or its close is already in the counter.
bool openIn(const ClosingBook& book, int asked, ClosedMonthUse use)
{
    const std::optional<bool> closing = closingElsewhere(book.counter, asked);
    if (!closing)
        return false;
    const std::optional<int> closed = closedMonth(book.counter);
    if (!closed)
        return false;
    if (asked <= *closed)
        refuse(book.closedUpTo + MonthNames[*closed], asked, use);
    else if (*closing)
        refuse(book.beingClosed, asked, use);
    return asked > *closed && !*closing;
}

} // namespace

bool VatMonthOpen(VatRegisterKind kind, const QString& vatRegister, const QString& month, ClosedMonthUse use)
{
    const int asked = monthNumber(month);
    if (asked == 0)
        return true;  // no month: the date's own check refuses it
    if (!registerCounter(kind, vatRegister).isEmpty() && !openIn(registerBook(kind, vatRegister), asked, use))
        return false;
    return openIn(settlementBook(), asked, use);
}

bool VatBalancesOpenToChange()
{
    // Every definitive settlement holds the months from January to its own.
    const std::optional<bool> closing = closingElsewhere(VatSettledCounter, 1);
    if (!closing)
        return false;
    if (*closing) {
        Beep();
        ShowMessage(settlementBook().beingClosed, MessageStyle::Exclamation, QStringLiteral("Errore"));
    }
    return !*closing;
}

std::optional<int> LastMonthSettledForGood()
{
    return closedMonth(VatSettledCounter);
}

bool RecordVatSettledUpTo(int lastMonth, const VatBalanceRecord& balancesBefore)
{
    if (!ArchiveCallOk(ReadSettledMonth, WaitForRecordLock(CounterArchive.Handle, VatSettledCounter)))
        return false;
    QString indexKey, primaryKey;
    CounterRecord read;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, VatSettledCounter, indexKey, primaryKey, read);
    const bool missing = status == ArchiveStatus::NotFound;
    bool written = missing || ArchiveCallOk(ReadSettledMonth, status);
    // The counter's first value carries on the months an earlier version's settlements closed.
    const int settled = missing ? MonthSettledByBalances(balancesBefore) : monthNumber(read.Text);
    if (written && (missing || lastMonth > settled)) {
        CounterRecord record;
        record.Text = QStringLiteral("%1").arg(std::max(lastMonth, settled), 2, 10, QChar(u'0'));
        written = ArchiveCallOk(WriteSettledMonth, VmxPut(CounterArchive.Handle, VatSettledCounter, record, WriteMode::Write));
    }
    VmxUnlock(CounterArchive.Handle, VatSettledCounter);
    return written;
}
