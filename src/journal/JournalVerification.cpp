#include "journal/JournalVerification.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "core/money/BalanceRules.h"
#include "core/money/NumberFormat.h"
#include "journal/JournalScan.h"

namespace {

namespace site {
using namespace ArchiveOperation;
// Reads of the journal that fail otherwise than at its end.
constexpr ArchiveCallSite PositionJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1041);
constexpr ArchiveCallSite ReadJournal = CallSite(Read, ArchiveDefs::JournalArchive, 1042);
} // namespace site

void reportImbalance(FourDecimalAmount balance, const QString& ymd)
{
    if (balance.isZero())
        return;
    Beep();
    ShowMessage(QStringLiteral("Sbilancio di ") + FormatFourDecimalAmount(balance, QStringLiteral("0.00"))
                    + QStringLiteral(" il giorno ") + YmdToDate(ymd),
                MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
}

} // namespace

bool VerifyJournalDayBalances(VerificationProgress& progress)
{
    ShowHourglassPointer();
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey,
                               CounterArchive.Read);
    if (LastArchiveStatus == ArchiveStatus::Ok && CounterArchive.Read.Value > 0)
        progress.setMaximum(CounterArchive.Read.Value);

    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        ShowArrowPointer();  // the open reported its failure
        return false;
    }
    FourDecimalAmount balance;
    QString day;
    // The lines in order of registration date from the first of the working year.
    const bool whole = ScanJournal(1, CurrentYear, StartKey::Included, site::PositionJournal, site::ReadJournal,
                                   [&](const QString& lineNumber, const JournalLineRecord& line) {
        if (line.RegistrationDate != day) {
            reportImbalance(balance, day);
            day = line.RegistrationDate;
            balance = {};
        }
        balance = AddToDayBalance(balance, line.Debit, line.Credit);
        progress.lineRead(YmdToDate(line.RegistrationDate), lineNumber.toDouble());
        return true;
    });
    CloseJournalArchive();
    ShowArrowPointer();
    // A day cut short by a failed read is not judged: its balance is not known.
    if (!whole)
        return false;
    reportImbalance(balance, day);
    ShowMessage(QStringLiteral("Operazione effettuata"), MessageStyle::Information, QString());
    return true;
}
