#pragma once

#include "core/counters/Counters.h"

#include <QString>

// The lock an entry window holds around a whole posting, so that no other copy of the program
// posts meanwhile: the "prot" or "co" counter of the document's register first, when the document
// has a protocol or takings number, then the journal-line counter "mc". While "mc" is held, the
// counters "dati", "iv", "ia", "ic" and "is" are advanced without locks of their own. Locks are
// waited for without limit; whatever is still held is released when the object goes.
class PostingLock {
public:
    explicit PostingLock(const QString& registerCounter = QString());
    ~PostingLock();
    PostingLock(const PostingLock&) = delete;
    PostingLock& operator=(const PostingLock&) = delete;

    // False when a lock could not be taken (the counters are not open): nothing may be posted.
    bool acquired() const { return m_journalHeld && (m_registerCounter.isEmpty() || m_registerHeld); }

    // Releases "mc" after the last line, row and register line; the status of the unlock is left
    // in LastArchiveStatus for the window's report.
    void releaseJournalCounter();
    // Stores a registered protocol or takings number in the register's counter when it is greater
    // than the counter's value; call it after releaseJournalCounter, before releaseRegisterCounter.
    void raiseRegisterCounter(std::int32_t number, CounterPositions positions);
    void releaseRegisterCounter();

private:
    QString m_registerCounter;
    bool m_registerHeld = false;
    bool m_journalHeld = false;
};
