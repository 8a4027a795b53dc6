#include "core/entry/ClosedVatPeriods.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/dates/MonthNames.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

#include <optional>

namespace {

using namespace ArchiveOperation;

const QString SettledCounter = QStringLiteral("liqiva");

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
                       : use == ClosedMonthUse::RegistrationByDocumentDate
                           ? QStringLiteral("Inserire una data del documento in un periodo aperto.")
                           : QStringLiteral("Le registrazioni di un periodo chiuso non possono essere annullate.")),
                MessageStyle::Exclamation, QStringLiteral("Errore"));
}

} // namespace

bool VatMonthOpen(VatRegisterKind kind, const QString& vatRegister, const QString& month, ClosedMonthUse use)
{
    const int asked = monthNumber(month);
    if (asked == 0)
        return true;  // no month: the date's own check refuses it
    const QString counter = registerCounter(kind, vatRegister);
    if (!counter.isEmpty()) {
        const std::optional<int> printed = storedMonth(counter, ReadClosedMonth);
        if (!printed)
            return false;
        if (asked <= *printed) {
            refuse(registerName(kind, vatRegister) + QStringLiteral(" è stato stampato in definitiva al mese di ") + MonthNames[*printed],
                   asked, use);
            return false;
        }
    }
    const std::optional<int> settled = storedMonth(SettledCounter, ReadClosedMonth);
    if (!settled)
        return false;
    if (asked > *settled)
        return true;
    refuse(QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di ") + MonthNames[*settled], asked, use);
    return false;
}

bool RecordVatSettledUpTo(int lastMonth)
{
    if (!ArchiveCallOk(ReadSettledMonth, WaitForRecordLock(CounterArchive.Handle, SettledCounter)))
        return false;
    const std::optional<int> settled = storedMonth(SettledCounter, ReadSettledMonth);
    bool written = settled.has_value();
    if (written && lastMonth > *settled) {
        CounterRecord record;
        record.Text = QStringLiteral("%1").arg(lastMonth, 2, 10, QChar(u'0'));
        written = ArchiveCallOk(WriteSettledMonth, VmxPut(CounterArchive.Handle, SettledCounter, record, WriteMode::Write));
    }
    VmxUnlock(CounterArchive.Handle, SettledCounter);
    return written;
}
