#include "core/counters/PostingLock.h"

#include "core/isam/Isam.h"

namespace {

const QString JournalCounter = QStringLiteral("mc");

} // namespace

PostingLock::PostingLock(const QString& registerCounter, ArchiveHandle counters)
    : m_registerCounter(registerCounter), m_counters(counters)
{
    if (!m_registerCounter.isEmpty()) {
        m_registerHeld = LockCounter(m_registerCounter, m_counters);
        if (!m_registerHeld)
            return;
    }
    m_journalHeld = LockCounter(JournalCounter, m_counters);
}

PostingLock::~PostingLock()
{
    // Inside a unit the engine keeps what it unlocks until the unit ends.
    if (m_journalHeld)
        UnlockCounter(JournalCounter, m_counters);
    if (m_registerHeld)
        UnlockCounter(m_registerCounter, m_counters);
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
}

bool PostingLock::raiseRegisterCounter(std::int32_t number, CounterPositions positions)
{
    // Only the chosen year's counters are raised here.
    return m_registerHeld && m_counters == 0 && RaiseCounter(m_registerCounter, number, positions);
}

void PostingLock::releaseRegisterCounter()
{
    release(m_registerHeld, m_registerCounter);
}

bool WaitForPostingsUnderWay()
{
    if (!LockCounter(JournalCounter))
        return false;
    UnlockCounter(JournalCounter);
    return true;
}
