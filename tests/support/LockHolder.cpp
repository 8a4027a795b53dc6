/*
 * Keeps a lock in a child process steered over two pipes. The child takes the lock, answers 'y' or
 * 'n' on `ready` and blocks on `release`; the constructor waits for that answer, so holds() is
 * settled when it returns. Closing the parent's end of `release` lets the child go.
 */
#include "support/LockHolder.h"

#include "core/isam/Isam.h"
#include "core/isam/RecordLocks.h"
#include "support/ProgramCopies.h"

#include <unistd.h>

LockHolder::LockHolder(const ArchiveDefinition& archive, const QString& key)
{
    const QString name = ArchiveFullName(archive);
    start([=] {
        ArchiveHandle handle = 0;
        return VmxOpen(name, 0, 3, handle) == 0 && VmxLock(handle, key) == 0;
    });
}

LockHolder::LockHolder(const QString& lockFile, const QString& key)
{
    start([=] {
        const int id = record_locks::acquireFile(lockFile);
        return id >= 0 && record_locks::lock(id, key) == 0;
    });
}

LockHolder::LockHolder(const std::function<bool()>& take)
{
    start(take);
}

void LockHolder::start(const std::function<bool()>& take)
{
    int ready[2], release[2];
    if (::pipe(ready) != 0)
        return;
    if (::pipe(release) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_release = release[1];
    // The copy says whether it holds the lock, then keeps it until the other end of `release` closes.
    m_pid = StartCopy([&] {
        ::close(ready[0]);
        ::close(release[1]);
        const bool held = take();
        const char said = held ? 'y' : 'n';
        char ended = 0;
        // Reading 0 bytes is the end of file that letGo() causes. Without the lock the chain stops
        // before that read, and the copy ends at once as failed.
        return ::write(ready[1], &said, 1) == 1 && held && ::read(release[0], &ended, 1) == 0;
    });
    ::close(ready[1]);
    ::close(release[0]);
    char said = 0;
    // A copy that dies before answering gives an end of file here, not a hang, because the parent
    // has closed its own writing end.
    m_holds = m_pid > 0 && ::read(ready[0], &said, 1) == 1 && said == 'y';
    ::close(ready[0]);
}

LockHolder::~LockHolder()
{
    letGo();
}

bool LockHolder::letGo()
{
    // A second call, such as the destructor's after an explicit letGo(), neither closes nor waits
    // again.
    if (m_release < 0)
        return false;
    ::close(m_release);
    m_release = -1;
    return m_pid > 0 && CopyEndedWell(m_pid);
}
