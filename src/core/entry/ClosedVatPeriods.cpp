#include "core/entry/ClosedVatPeriods.h"

#include "core/entry/VatMonthsClosing.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/dates/MonthNames.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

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

// The month a counter keeps, 0 when the counter is missing (never printed or settled); nothing
// when it could not be read (reported).
std::optional<int> storedMonth(const QString& counter, const ArchiveCallSite& site)
{
    QString indexKey, primaryKey;
    CounterRecord read;
    const std::int16_t status = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counter, indexKey, primaryKey, read);
    if (status == ArchiveStatus::NotFound)
        return 0;
    if (!ArchiveCallOk(site, status))
        return std::nullopt;
    return monthNumber(read.Text);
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

void refuse(const QString& closedBy, int month, ClosedMonthUse use)
{
    Beep();
    ShowMessage(closedBy + QStringLiteral(": il mese di ") + MonthNames[month] + QStringLiteral(" è chiuso. ")
                    + (use == ClosedMonthUse::Registration ? QStringLiteral("Inserire una data di registrazione in un periodo aperto.")
                                                           : QStringLiteral("Le registrazioni di un periodo chiuso non possono essere annullate.")),
                MessageStyle::Exclamation, QStringLiteral("Errore"));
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

// Whether the month is open in the book: after the month its counter keeps, and not among the
// months another copy of the program is closing now.
bool openIn(const ClosingBook& book, int asked, ClosedMonthUse use)
{
    const std::optional<int> closed = storedMonth(book.counter, ReadClosedMonth);
    if (!closed)
        return false;
    if (asked <= *closed) {
        refuse(book.closedUpTo + MonthNames[*closed], asked, use);
        return false;
    }
    const std::optional<bool> closing = VatMonthClosingElsewhere(book.counter, asked);
    if (!closing) {
        ReportArchiveError(ReadClosedMonth);
        return false;
    }
    if (*closing)
        refuse(book.beingClosed, asked, use);
    return !*closing;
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

bool RecordVatSettledUpTo(int lastMonth)
{
    if (!ArchiveCallOk(ReadSettledMonth, WaitForRecordLock(CounterArchive.Handle, VatSettledCounter)))
        return false;
    const std::optional<int> settled = storedMonth(VatSettledCounter, ReadSettledMonth);
    bool written = settled.has_value();
    if (written && lastMonth > *settled) {
        CounterRecord record;
        record.Text = QStringLiteral("%1").arg(lastMonth, 2, 10, QChar(u'0'));
        written = ArchiveCallOk(WriteSettledMonth, VmxPut(CounterArchive.Handle, VatSettledCounter, record, WriteMode::Write));
    }
    VmxUnlock(CounterArchive.Handle, VatSettledCounter);
    return written;
}
