#include "core/archives/CreationGuard.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RecordLocks.h"

#include <unistd.h>

namespace {

const QString GuardKey = QStringLiteral("creazione");
// Guards of one process share the lock: only the outermost takes and releases it.
int depth = 0;

} // namespace

CreationGuard::CreationGuard()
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
    record_locks::lockWaiting(m_lockFile, GuardKey);
}

CreationGuard::~CreationGuard()
{
    --depth;
    if (m_lockFile < 0)
        return;
    record_locks::unlock(m_lockFile, GuardKey);
    record_locks::releaseFile(m_lockFile);
}
