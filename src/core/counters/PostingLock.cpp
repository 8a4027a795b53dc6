#include "core/counters/PostingLock.h"

#include "core/messages/ShowMessage.h"

#include <utility>
#include <vector>

namespace {

const QString JournalCounter = QStringLiteral("mc");

int locksHeld = 0;  // the posting locks, of any year, that hold anything

// The boxes that ask nothing, shown while this copy holds a posting lock: another copy's posting,
// or close, waits for that lock, and must not wait while the user reads a box that decides
// nothing.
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
    // A question asked all the same (a fault of the program) is read after what came before it.
    if (!AsksNothing(style)) {
        showHeldMessages();
        return false;
    }
    messagesAfterPosting.push_back({text, style, title});
    return true;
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
    countLocks();
}

PostingLock::~PostingLock()
{
    // Inside a unit the engine keeps what it unlocks until the unit ends.
    if (m_journalHeld) {
        UnlockCounter(JournalCounter, m_counters);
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
    if (holds == m_noQuestion.has_value())
        return;
    if (holds)
        m_noQuestion.emplace();
    else
        m_noQuestion.reset();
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
    release(m_journalHeld, JournalCounter);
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
    if (!LockCounter(JournalCounter))
        return false;
    UnlockCounter(JournalCounter);
    return true;
}
