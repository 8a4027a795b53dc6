#include "core/entry/PrintedPeriodWarnings.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

namespace {

// Where the warnings report the read of a counter.
constexpr ArchiveCallSite ReadPrintedUpTo = CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, 56);

// The text of the counter (empty when none was printed); also empty when the counter can't be
// read, so that a warning never rests on what the buffer held from another counter.
QString printedUpTo(const QString& counter)
{
    QString indexKey, primaryKey;
    if (!ArchiveCallOk(ReadPrintedUpTo,
                       VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counter, indexKey, primaryKey, CounterArchive.Read)))
        return QString();
    return CounterArchive.Read.Text;
}

void warn(const QString& text)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
}

} // namespace

void CheckJournalPrinted(const QString& date)
{
    const QString printed = printedUpTo(QStringLiteral("giornale"));
    if (printed.isEmpty() || DateToYmd(date) > printed)
        return;
    warn(QStringLiteral("Il giornale di contabilità è stato stampato al ") + DmyDigitsToDate(YmdToDmyDigits(printed)));
}
