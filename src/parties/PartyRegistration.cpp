/*
 * Turns typed party data into a new chart account. A blank name, a refused supplier birth date or
 * a name already in use ends the work before the counter is touched; otherwise numbers are drawn
 * under the counter's lock until one gives a free code. The record is built in the chart's
 * program-wide write buffer, which the insert and then the copy into the next year both read, so
 * nothing else may fill that buffer in between. The flush and that copy run after the lock is
 * released.
 */
#include "parties/PartyRegistration.h"

#include "accounts/AccountLookup.h"
#include "accounts/ContoCounter.h"
#include "accounts/NextYearChart.h"
#include "accounts/Refusal.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/Counters.h"
#include "core/dates/DateValidation.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/messages/ShowMessage.h"

namespace {

// Where the registration's archive calls are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite LockRefused = CallSite(Read, ArchiveDefs::CounterArchive, 1150);
constexpr CounterPositions DrawNumber = {1150, 1151};
constexpr ArchiveCallSite InsertAccount = CallSite(Write, ArchiveDefs::AccountArchive, 1152);
constexpr ArchiveCallSite FlushChart = CallSite(Write, ArchiveDefs::AccountArchive, 1153);
} // namespace site

const QString EmptyBirthDate = QStringLiteral("__/__/____");

// The new account's record, in the chart's write buffer.
void buildRecord(PartyKind kind, const PartyData& data, const QString& code)
{
    const PartyTraits& traits = TraitsOf(kind);
    AccountRecord& account = AccountArchive.Write;
    // The buffer is shared, so without this, members not set below would keep the values of the
    // account written before.
    account.clear();
    PutPartyData(kind, data, account);
    account.MastroCode = traits.mastroCode;
    account.ContoCode = traits.contoCode;
    account.Level = traits.level;
    account.Nature = QStringLiteral("p");
    account.ClosingBalance = data.openingBalance;
    account.SortKey = traits.mastroCode + traits.contoCode + code;
    TagPartyName(kind, account);
}

RegistrationResult refusedName()
{
    RefuseInput(QStringLiteral("Già registrato"));
    return {RegistrationOutcome::NameTaken, {}};
}

} // namespace

bool AccountNameTaken(const QString& name)
{
    QString code;
    return FindAccountByName(name, code) == ArchiveStatus::Ok;
}

bool CheckBirthDate(QString& text)
{
    if (text.isEmpty() || text == EmptyBirthDate) {
        text.clear();
        return true;
    }
    // The check gets a copy, so the caller's text stays as typed whatever the validation does to
    // its argument.
    QString copy = text;
    return ValidateDateFrom1850(copy);
}

RegistrationResult RegisterParty(PartyKind kind, const PartyData& data)
{
    const NotSavedOnRefusal notSaved(kind == PartyKind::Customer ? QStringLiteral("Il cliente non è stato registrato")
                                                                 : QStringLiteral("Il fornitore non è stato registrato"));
    if (data.name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la ragione sociale"), MessageStyle::Exclamation, QString());
        return {RegistrationOutcome::BlankName, {}};
    }
    // A modifiable copy, because the birth date check empties an untouched mask and the stored
    // record must then hold no date.
    PartyData typed = data;
    if (kind == PartyKind::Supplier && !CheckBirthDate(typed.birthDate))
        return {RegistrationOutcome::BirthDate, {}};
    if (AccountNameTaken(typed.name))
        return refusedName();

    QString code;
    {
        const ContoCounterLock lock;
        if (!lock.held()) {
            ReportArchiveError(site::LockRefused);
            // An empty result carries the default outcome, Refused, and no code.
            return {};
        }
        // Another copy of the program may have registered the name since the first look.
        if (AccountNameTaken(typed.name))
            return refusedName();
        // Each pass uses up one number. If 12 is drawn and "00012" is already a key, the insert
        // reports KeyExists and the next pass draws another number and builds the record again
        // with the new code.
        for (;;) {
            bool atEnd = false;
            const std::int32_t number = AdvanceCounterUpTo(ContoCounter, LastAccountNumber, atEnd, site::DrawNumber);
            if (atEnd) {
                RefuseInput(ContoCounterFullText());
                return {};
            }
            // Zero without the end mark means that no number was drawn, so there is no code to
            // try.
            if (number == 0)
                return {};
            code = FiveDigitKey(number);
            buildRecord(kind, typed, code);
            // Insert mode does not replace a record: a key in use comes back as KeyExists, which
            // is tested before the reporting call below so that a retry shows no error.
            LastArchiveStatus = VmxPut(AccountArchive.Handle, code, AccountArchive.Write, WriteMode::Insert);
            // A code someone wrote without the counter: the next number is tried.
            if (LastArchiveStatus == ArchiveStatus::KeyExists)
                continue;
            if (ArchiveCall(site::InsertAccount, LastArchiveStatus) != ArchiveStatus::Ok)
                return {};
            break;
        }
    }
    // The account is already stored here, so a failed flush is reported but the outcome remains
    // Saved.
    ArchiveCall(site::FlushChart, VmxFlush(AccountArchive.Handle));
    CopyNewAccountToNextYear(code, AccountArchive.Write);
    return {RegistrationOutcome::Saved, code};
}
