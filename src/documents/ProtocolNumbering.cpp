/*
 * Proposes a document number from a register's counter and, at posting, settles the number under
 * the counter's lock. ReserveRegisterNumberInPosting hooks two steps into the posting: one runs
 * settleNumber, which may run again after the user's answer, and the other raises the counter
 * after the records are added. Both work through the caller's reservation, whose number they read
 * and write in place.
 */
#include "documents/ProtocolNumbering.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "documents/DocumentHeader.h"

#include <memory>

QString RegisterCounterName(const QString& prefix, const QString& vatRegister)
{
    // Just one digit from 1 to 9 passes; "0", "10" and an empty text give an empty name.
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
    // A counter at 99998 still proposes 99999; at 99999 the next number would need a sixth digit.
    if (CounterArchive.Read.Value >= HighestRegisterNumber) {
        Beep();
        ShowMessage(NumberBeyondRegisterText, MessageStyle::Exclamation, QStringLiteral("Errore"));
        return std::nullopt;
    }
    return CounterArchive.Read.Value + 1;
}

namespace {

// Under the lock: the number as typed when free; taken, the question about the first free number
// above it, unless answered Yes already, then that number: the Yes took the first free number,
// wherever other copies have moved it meanwhile.
WorkCheck settleNumber(const RegisterNumberReservation& r, const QString& typed, AnsweredYes<>& answered)
{
    // A revision's own key is ruled out before the look-up, or its document would find its own
    // number taken.
    const auto taken = [&](const QString& number) {
        const QString key = RegisterAndNumber(r.vatRegister, number);
        return key != r.ownKey && r.taken(key);
    };
    WorkCheck found;
    QString number = typed;
    if (taken(typed)) {
        std::optional<QString> free;
        // With 12 and 13 held and 14 free, typing 12 gives 14. Typing 99999 leaves nothing to
        // search.
        for (qint64 n = typed.toLongLong() + 1; n <= HighestRegisterNumber && !free; ++n) {
            if (!taken(QString::number(n)))
                free = QString::number(n);
        }
        // While the question is open, the number found is dropped and *r.number stays as typed;
        // the pass after the answer searches afresh.
        found.question = answered.unlessCovered({r.takenQuestion, MessageStyle::QuestionYes, QString(), true});
        if (found.question)
            return found;
        if (!free) {
            Beep();
            ShowMessage(NumberBeyondRegisterText, MessageStyle::Exclamation, QStringLiteral("Errore"));
            found.refused = true;
            return found;
        }
        number = *free;
    }
    *r.number = number;
    // Runs after the number is stored, because carry reads it from there: the purchase posting
    // copies it into its entry.
    if (r.carry)
        r.carry();
    return found;
}

} // namespace

void ReserveRegisterNumberInPosting(EntryPostingSteps& steps, const RegisterNumberReservation& reservation)
{
    steps.registerCounter = RegisterCounterName(reservation.counterPrefix, reservation.vatRegister);
    // What the user typed stays what every look-up starts from, whatever an earlier one settled.
    struct Asked {
        QString typed;
        AnsweredYes<> answered;
    };
    // Shared, so that copies of the step see the same answers. The typed number is copied now
    // because settleNumber overwrites the original.
    const auto asked = std::make_shared<Asked>(Asked{*reservation.number, {}});
    steps.questionUnderLock = [&reservation, asked] { return settleNumber(reservation, asked->typed, asked->answered); };
    if (!reservation.raiseCounter)
        return;
    // The earlier addRecords is moved into the new step and runs first, so callers must set theirs
    // before this call; one assigned later would drop the raising of the counter.
    steps.addRecords = [&reservation, add = std::move(steps.addRecords)](const PostedEntry& posted) {
        if (add && !add(posted))
            return false;
        const QString counter = RegisterCounterName(reservation.counterPrefix, reservation.vatRegister);
        return RaiseCounter(counter, std::int32_t(reservation.number->toLongLong()), reservation.raisePositions);
    };
}
