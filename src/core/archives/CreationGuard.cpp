#include "core/archives/CreationGuard.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RecordLocks.h"
#include "core/isam/WorkUnit.h"

#include <unistd.h>

namespace {

const QString GuardKey = QStringLiteral("creazione");
// Guards of one process share the lock: only the outermost takes and releases it.
int depth = 0;

} // namespace

CreationGuard::CreationGuard(GuardWait wait)
{
    if (depth++ > 0)
        return;
    const QString path = DataPath + QStringLiteral("archivi.lck");
    // A link or a pipe at the name is not the lock file: one of the program's own takes its place.
    if (!own_files::isPlainFile(path)) {
        if (const int made = own_files::openForWriting(path); made >= 0)
            ::close(made);
    }
    m_lockFile = record_locks::acquireFile(path);
    if (m_lockFile < 0)
        return;  // no lock file (a read-only folder): the creation itself will fail and be reported
    if (wait == GuardWait::UntilGranted) {
        m_taken = record_locks::lockWaiting(m_lockFile, GuardKey) == ArchiveStatus::Ok;
        return;
    }
    const std::int64_t started = work_unit::startedNow();
    std::int16_t status = ArchiveStatus::Locked;
    while ((status = record_locks::lock(m_lockFile, GuardKey)) == ArchiveStatus::Locked) {
        if (wait == GuardWait::NotAtAll || work_unit::outlasted(started)) {
            m_held = false;
            --depth;
            return;
        }
    }
    m_taken = status == ArchiveStatus::Ok;
}

CreationGuard::~CreationGuard()
{
    if (m_held)
        --depth;
    if (m_lockFile < 0)
        return;
    if (m_taken)
        record_locks::unlock(m_lockFile, GuardKey);
    record_locks::releaseFile(m_lockFile);
}
