#include "core/counters/PostingLock.h"

namespace {

const QString JournalCounter = QStringLiteral("mc");

} // namespace

PostingLock::PostingLock(const QString& registerCounter) : m_registerCounter(registerCounter)
{
    if (!m_registerCounter.isEmpty()) {
        m_registerHeld = LockCounter(m_registerCounter);
        if (!m_registerHeld)
            return;
    }
    m_journalHeld = LockCounter(JournalCounter);
}

PostingLock::~PostingLock()
{
    releaseJournalCounter();
    releaseRegisterCounter();
}

void PostingLock::releaseJournalCounter()
{
    if (!m_journalHeld)
        return;
    UnlockCounter(JournalCounter);
    m_journalHeld = false;
}

void PostingLock::raiseRegisterCounter(std::int32_t number, CounterPositions positions)
{
    if (m_registerHeld)
        RaiseCounter(m_registerCounter, number, positions);
}

void PostingLock::releaseRegisterCounter()
{
    if (!m_registerHeld)
        return;
    UnlockCounter(m_registerCounter);
    m_registerHeld = false;
}
