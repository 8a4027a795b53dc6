/*
 * Ties the lock on the counter to an object's lifetime and words the message for a used-up
 * counter. A lock that was not obtained is neither released nor reported on destruction.
 */
#include "accounts/ContoCounter.h"

#include "core/counters/Counters.h"

ContoCounterLock::ContoCounterLock(std::optional<ArchiveCallSite> releaseSite)
    : m_held(LockCounter(ContoCounter)), m_releaseSite(releaseSite)
{
}

ContoCounterLock::~ContoCounterLock()
{
    if (!m_held)
        return;
    UnlockCounter(ContoCounter);
    if (m_releaseSite)
        ReportArchiveError(*m_releaseSite);
}

QString ContoCounterFullText()
{
    return QStringLiteral("Il contatore dei conti è arrivato a 99999: non si possono registrare altri conti");
}
