#include "core/counters/PostingLock.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"
#include "core/messages/ShowMessage.h"

#include <utility>
#include <vector>

namespace {

const QString JournalCounter = QStringLiteral("mc");
// Held while a box waits for its user under the chosen year's posting lock ("#" begins no
// counter's name): a copy about to close VAT months does not wait for that posting.
const QString AnswerAwaited = QStringLiteral("#mc");

int journalHolds = 0;  // the chosen year's posting locks this copy holds
int locksHeld = 0;     // the posting locks, of any year, that hold anything
int boxesOpen = 0;
bool answerMarked = false;

// The boxes that ask nothing, asked while this copy holds a posting lock: another copy's posting,
// or close, waits for that lock, and must not wait while the user reads a box that decides
// nothing (a close would even take it for a posting waiting for its answer, and give up).
struct Message {
    QString text;
    int style;
    QString title;
};
std::vector<Message> messagesAfterPosting;
bool showingHeld = false;

void showHeldMessages()
{
    showingHeld = true;
    const std::vector<Message> messages = std::exchange(messagesAfterPosting, {});
    for (const Message& m : messages)
        ShowMessage(m.text, m.style, m.title);
    showingHeld = false;
}

bool holdWhilePosting(const QString& text, int style, const QString& title)
{
    if (locksHeld == 0 || showingHeld)
        return false;
    // A question of the posting's own is read after what came before it, as it was asked.
    if (!AsksNothing(style)) {
        showHeldMessages();
        return false;
    }
    messagesAfterPosting.push_back({text, style, title});
    return true;
}

void markAnswerAwaited()
{
    const bool mark = boxesOpen > 0 && journalHolds > 0;
    if (mark == answerMarked)
        return;
    answerMarked = mark;
    // At worst, unmarked, a closing copy waits for the answer as postings wait for each other.
    if (mark)
        VmxLock(CounterArchive.Handle, AnswerAwaited);
    else
        VmxUnlock(CounterArchive.Handle, AnswerAwaited);
}

void watchAnswers(bool waiting)
{
    boxesOpen += waiting ? 1 : -1;
    markAnswerAwaited();
}

void countJournalHold(ArchiveHandle counters, int change)
{
    if (counters != 0)
        return;
    journalHolds += change;
    markAnswerAwaited();
}

} // namespace

PostingLock::PostingLock(const QString& registerCounter, ArchiveHandle counters)
    : m_registerCounter(registerCounter), m_counters(counters)
{
    SetBoxHolder(holdWhilePosting);
    if (!m_registerCounter.isEmpty()) {
        m_registerHeld = LockCounter(m_registerCounter, m_counters);
        countLocks();
        if (!m_registerHeld)
            return;
    }
    m_journalHeld = LockCounter(JournalCounter, m_counters);
    if (m_journalHeld) {
        SetAnswerWatch(watchAnswers);
        countJournalHold(m_counters, 1);
    }
    countLocks();
}

PostingLock::~PostingLock()
{
    // Inside a unit the engine keeps what it unlocks until the unit ends.
    if (m_journalHeld) {
        UnlockCounter(JournalCounter, m_counters);
        countJournalHold(m_counters, -1);
        m_journalHeld = false;
    }
    if (m_registerHeld) {
        UnlockCounter(m_registerCounter, m_counters);
        m_registerHeld = false;
    }
    countLocks();
}

void PostingLock::countLocks()
{
    const bool holds = m_journalHeld || m_registerHeld;
    if (holds == m_counted)
        return;
    m_counted = holds;
    locksHeld += holds ? 1 : -1;
    if (locksHeld == 0)
        showHeldMessages();
}

void PostingLock::release(bool& held, const QString& counter)
{
    // A unit that gives way runs its work again, still under these locks.
    if (!held || VmxInWork())
        return;
    UnlockCounter(counter, m_counters);
    held = false;
}

void PostingLock::releaseJournalCounter()
{
    const bool held = m_journalHeld;
    release(m_journalHeld, JournalCounter);
    if (held && !m_journalHeld)
        countJournalHold(m_counters, -1);
    countLocks();
}

bool PostingLock::raiseRegisterCounter(std::int32_t number, CounterPositions positions)
{
    // Only the chosen year's counters are raised here.
    return m_registerHeld && m_counters == 0 && RaiseCounter(m_registerCounter, number, positions);
}

void PostingLock::releaseRegisterCounter()
{
    release(m_registerHeld, m_registerCounter);
    countLocks();
}

bool WaitForPostingsUnderWay()
{
    for (;;) {
        if (TryLockCounter(JournalCounter)) {
            UnlockCounter(JournalCounter);
            return true;
        }
        if (LastArchiveStatus != ArchiveStatus::Locked)
            return false;
        const std::int16_t asking = VmxLockedElsewhere(CounterArchive.Handle, AnswerAwaited);
        if (asking != ArchiveStatus::Ok) {
            LastArchiveStatus = asking;  // Locked: the posting waits for its user
            return false;
        }
    }
}
