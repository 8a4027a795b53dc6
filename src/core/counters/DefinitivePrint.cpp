#include "core/counters/DefinitivePrint.h"

#include "core/archives/ProgramArchives.h"
#include "core/counters/AskedOutsideHold.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"

namespace {

const QString NotRecordedText = QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata.");

// The counters' locks taken so far, given back when the run ends, however it ends.
class HeldLocks {
public:
    HeldLocks() = default;
    HeldLocks(const HeldLocks&) = delete;
    HeldLocks& operator=(const HeldLocks&) = delete;
    ~HeldLocks()
    {
        for (auto name = m_names.rbegin(); name != m_names.rend(); ++name)
            UnlockCounter(*name);
    }
    void add(const QString& name) { m_names.push_back(name); }

private:
    std::vector<QString> m_names;
};

ArchiveCallSite counterSite(int operation, int position)
{
    return CallSite(operation, ArchiveDefs::CounterArchive, position);
}

} // namespace

void ShowDefinitivePrintBusy()
{
    ShowMessage(QStringLiteral("La stampa definitiva è in corso su un'altra postazione."), MessageStyle::Exclamation, QString());
}

void ShowDefinitivePrintNotRecorded()
{
    ShowMessage(NotRecordedText, MessageStyle::Information, QString());
}

namespace {

// How a run ended, and the box that tells the user why, if any.
struct RunEnd {
    DefinitiveRun run;
    void (*tell)() = nullptr;
};

// The run, up to the box that tells how it ended: what it holds goes when it returns.
RunEnd printHolding(const DefinitiveBook& book, const std::function<bool()>& alsoRecord)
{
    HeldLocks held;
    for (const BookCounter& counter : book.counters) {
        if (!TryLockCounter(counter.name)) {
            if (LastArchiveStatus == ArchiveStatus::Locked)
                return {DefinitiveRun::Busy, ShowDefinitivePrintBusy};
            return {DefinitiveRun::Failed, ShowDefinitivePrintNotRecorded};
        }
        held.add(counter.name);
    }
    // The question is asked with no period held: a user deciding keeps no other copy out of them.
    // Once the periods are held the counters are read again; a question that would now be another
    // than the one answered Yes lets them go and is asked in its turn, and so is the question about
    // months left out that gained lines meanwhile.
    std::unique_ptr<HeldPeriods> periods;
    AnsweredYes<LinesByMonth> answered;
    const AnsweredYes<LinesByMonth>::Again linesGained = AskedAgainForLinesGained(MonthsLeftOut::Unprinted);
    HeldWork work;
    if (book.holdPeriods) {
        work.hold = [&] { return (periods = book.holdPeriods()) != nullptr; };
        work.letGo = [&] { periods.reset(); };
    }
    work.check = [&] {
        WorkCheck found;
        // Afresh: another copy may have printed since the window showed the counters.
        std::vector<CounterRecord> stored(book.counters.size());
        for (std::size_t i = 0; i < book.counters.size(); ++i) {
            QString indexKey, primaryKey;
            const BookCounter& counter = book.counters[i];
            found.refused = !ArchiveCallOk(counterSite(ArchiveOperation::Read, counter.positions.read),
                                           VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, counter.name, indexKey, primaryKey, stored[i]));
            if (found.refused)
                return found;
        }
        SequenceQuestion question = book.sequenceQuestion(stored);
        if (!question.text.isEmpty())
            found.question = answered.unlessCovered({question.text, MessageStyle::QuestionNo, QString()}, std::move(question.leftOut), linesGained);
        return found;
    };
    switch (AskOutsideHold(work)) {
    case WorkAsked::GoesOn: break;
    case WorkAsked::Declined: return {DefinitiveRun::Declined};
    case WorkAsked::Refused:
    case WorkAsked::NotHeld: return {DefinitiveRun::Failed, ShowDefinitivePrintNotRecorded};
    }

    std::vector<CounterRecord> written(book.counters.size());
    switch (book.print(written)) {
    case BookOutput::Withheld:
        return {DefinitiveRun::NotRecorded};
    case BookOutput::NotPrinted:
        return {DefinitiveRun::NotRecorded, ShowDefinitivePrintNotRecorded};
    case BookOutput::Printed:
        break;
    }
    const bool recorded = RunUnitOfWork(counterSite(ArchiveOperation::Write, book.counters.front().positions.write), [&] {
        for (std::size_t i = 0; i < book.counters.size(); ++i) {
            const BookCounter& counter = book.counters[i];
            if (!ArchiveCallOk(counterSite(ArchiveOperation::Write, counter.positions.write),
                               VmxPut(CounterArchive.Handle, counter.name, written[i], WriteMode::Write)))
                return false;
        }
        return !alsoRecord || alsoRecord();
    });
    return {recorded ? DefinitiveRun::Recorded : DefinitiveRun::Failed};
}

} // namespace

DefinitiveRun PrintDefinitively(const DefinitiveBook& book, const std::function<bool()>& alsoRecord)
{
    const RunEnd end = printHolding(book, alsoRecord);
    if (end.tell)
        end.tell();
    return end.run;
}
