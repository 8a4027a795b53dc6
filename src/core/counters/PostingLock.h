#pragma once

#include "core/counters/Counters.h"
#include "core/messages/ShowMessage.h"

#include <QString>
#include <optional>

// The lock an entry window holds around a whole posting, so that no other copy of the program
// posts meanwhile: the "prot" or "co" counter of the document's register first, when the document
// has a protocol or takings number, then the journal-line counter "mc". While "mc" is held, the
// counters "dati", "iv", "ia", "ic" and "is" are advanced without locks of their own. Locks are
// waited for up to the patience (SetOtherCopiesPatience), then refused with status 3 and told as
// such; whatever is still held is released when the object goes.
//
// With a unit of work, take the lock before the unit begins and let it go after the unit ended:
// a posting then waits for another copy's posting without holding anything, and inside the unit
// no wait for "mc" can stand in a circle with another copy's. Inside a unit the release calls do
// nothing: the locks last until the unit has committed or rolled back, and go with the object.
//
// `counters` names the counter archive of another year, open on a handle of its own (0: the chosen
// year's): a year-end procedure that reads or writes two years locks the older year's first.
//
// While this copy holds any posting lock, every other copy's posting waits for it, and so nothing
// waits for this copy's user: a box that asks nothing (a refusal, a warning, an archive error) is
// kept, its beep sounding at once, and shown once the last lock is let go; a question is a fault of
// the program (NoQuestionWhileHeld), shown after the boxes kept before it: a posting asks with the
// lock let go
// (AskOutsideHold).
class PostingLock {
public:
    explicit PostingLock(const QString& registerCounter = QString(), ArchiveHandle counters = 0);
    ~PostingLock();
    PostingLock(const PostingLock&) = delete;
    PostingLock& operator=(const PostingLock&) = delete;

    // False when a lock could not be taken (the counters are not open): nothing may be posted.
    [[nodiscard]] bool acquired() const { return m_journalHeld && (m_registerCounter.isEmpty() || m_registerHeld); }

    // Releases "mc" after the last line, row and register line; the status of the unlock is left
    // in LastArchiveStatus for the window's report.
    void releaseJournalCounter();
    // Stores a registered protocol or takings number in the register's counter when it is greater
    // than the counter's value (false when the counter could not be read or written); outside a
    // unit of work call it after releaseJournalCounter, before releaseRegisterCounter.
    [[nodiscard]] bool raiseRegisterCounter(std::int32_t number, CounterPositions positions);
    void releaseRegisterCounter();

private:
    void release(bool& held, const QString& counter);
    // Counts this lock among those held while it holds anything; the last let go shows what was kept.
    void countLocks();

    QString m_registerCounter;
    ArchiveHandle m_counters = 0;
    bool m_registerHeld = false;
    bool m_journalHeld = false;
    std::optional<NoQuestionWhileHeld> m_noQuestion;  // while it holds anything
};

// Waits until no other copy of the program holds the posting lock of the chosen year, and keeps
// nothing: every posting another copy had under way has then ended, committed or not (no posting
// waits for its user under the lock). False when the lock failed (its status in
// LastArchiveStatus). Outside a unit of work.
[[nodiscard]] bool WaitForPostingsUnderWay();
