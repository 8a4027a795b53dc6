#include "documents/ProtocolNumbering.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "documents/DocumentHeader.h"

QString RegisterCounterName(const QString& prefix, const QString& vatRegister)
{
    if (vatRegister.size() != 1 || vatRegister[0] < u'1' || vatRegister[0] > u'9')
        return QString();
    return prefix + vatRegister;
}

std::optional<std::int32_t> ProposeRegisterNumber(const QString& counter, int position)
{
    QString indexKey, primaryKey;
    const ArchiveCallSite site = CallSite(ArchiveOperation::Read, ArchiveDefs::CounterArchive, position);
    if (!ArchiveCallOk(site, VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counter, indexKey, primaryKey, CounterArchive.Read)))
        return std::nullopt;
    if (CounterArchive.Read.Value >= HighestRegisterNumber) {
        Beep();
        ShowMessage(NumberBeyondRegisterText, MessageStyle::Exclamation, QStringLiteral("Errore"));
        return std::nullopt;
    }
    return CounterArchive.Read.Value + 1;
}

bool ReserveRegisterNumber(const RegisterNumberReservation& r)
{
    const auto taken = [&](const QString& number) {
        const QString key = RegisterAndNumber(r.vatRegister, number);
        return key != r.ownKey && r.taken(key);
    };
    if (!taken(*r.number))
        return true;
    Beep();
    if (ShowMessage(r.takenQuestion, MessageStyle::QuestionYes, QString()) != MessageResult::Yes)
        return false;
    for (qint64 n = r.number->toLongLong() + 1; n <= HighestRegisterNumber; ++n) {
        if (!taken(QString::number(n))) {
            *r.number = QString::number(n);
            return true;
        }
    }
    Beep();
    ShowMessage(NumberBeyondRegisterText, MessageStyle::Exclamation, QStringLiteral("Errore"));
    return false;
}

void ReserveRegisterNumberInPosting(EntryPostingSteps& steps, const RegisterNumberReservation& reservation)
{
    steps.registerCounter = RegisterCounterName(reservation.counterPrefix, reservation.vatRegister);
    steps.checkUnderLock = [&reservation, check = std::move(steps.checkUnderLock)] {
        return ReserveRegisterNumber(reservation) && (!check || check());
    };
    if (!reservation.raiseCounter)
        return;
    steps.addRecords = [&reservation, add = std::move(steps.addRecords)](const PostedEntry& posted) {
        if (add && !add(posted))
            return false;
        const QString counter = RegisterCounterName(reservation.counterPrefix, reservation.vatRegister);
        return RaiseCounter(counter, std::int32_t(reservation.number->toLongLong()), reservation.raisePositions);
    };
}
