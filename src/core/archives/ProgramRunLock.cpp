#include "core/archives/ProgramRunLock.h"

#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RecordLocks.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace program_run_lock {

namespace {

const QString Key = QStringLiteral("programma");

struct Held {
    int id = -1;
    QString path;
    QString company;  // the code whose byte is held shared for the chosen company
};

Held& current()
{
    static Held h;
    return h;
}

QString companyKey(const QString& code)
{
    return QStringLiteral("azienda") + code;
}

} // namespace

QString filePath(const QString& dataPath)
{
    return dataPath + QStringLiteral("programma.lck");
}

std::int16_t join(const QString& dataPath, JoinFailure* failure)
{
    Held& h = current();
    const QString path = QFileInfo(filePath(dataPath)).absoluteFilePath();
    if (h.id >= 0) {
        if (h.path == path && record_locks::holds(h.id, Key))
            return ArchiveStatus::Ok;
        // Another directory, or a copy forked from this one: its parent's lock is not its own.
        leave();
    }
    const auto failed = [failure](JoinFailure::Step step, int error) {
        if (failure)
            *failure = {step, error};
        return ArchiveStatus::OfErrno(error);
    };
    struct stat st = {};
    const bool looked = own_files::lookAt(path, st);
    if (!looked && errno != ENOENT)
        return failed(JoinFailure::Step::Reach, errno);
    // A link or a pipe at the name is not the lock file: one of the program's own takes its place.
    if (!looked || !S_ISREG(st.st_mode)) {
        const int made = own_files::openForWriting(path);
        if (made < 0)
            return failed(JoinFailure::Step::Make, errno);
        ::close(made);
    }
    const int id = record_locks::acquireFile(path);
    if (id < 0)
        return failed(JoinFailure::Step::Open, errno);
    // Held on a lock file this user may only read as well: the copy of another user who may write
    // it does not restore the archives under this one.
    const std::int16_t status = record_locks::lockShared(id, Key);
    if (status != ArchiveStatus::Ok) {
        const int error = errno;
        record_locks::releaseFile(id);
        if (status != ArchiveStatus::Locked)
            failed(JoinFailure::Step::Lock, error);
        return status;
    }
    h = {id, path, QString()};
    return ArchiveStatus::Ok;
}

void leave()
{
    Held& h = current();
    if (h.id < 0)
        return;
    record_locks::releaseFile(h.id);
    h = {};
}

bool held()
{
    const Held& h = current();
    return h.id >= 0 && record_locks::holds(h.id, Key);
}

std::int16_t takeAlone(const QString& dataPath)
{
    std::int16_t status = join(dataPath);
    if (status != ArchiveStatus::Ok)
        return status;
    status = record_locks::lock(current().id, Key);
    if (status != ArchiveStatus::Ok)
        record_locks::lockShared(current().id, Key);
    return status;
}

void share()
{
    if (held())
        record_locks::lockShared(current().id, Key);
}

} // namespace program_run_lock

namespace program_run_lock {

std::int16_t holdCompany(const QString& dataPath, const QString& code)
{
    std::int16_t status = join(dataPath);
    if (status != ArchiveStatus::Ok)
        return status;
    Held& h = current();
    if (h.company == code && record_locks::holds(h.id, companyKey(code)))
        return ArchiveStatus::Ok;
    status = record_locks::lockShared(h.id, companyKey(code));
    if (status != ArchiveStatus::Ok)
        return status;
    if (!h.company.isEmpty() && h.company != code)
        record_locks::unlock(h.id, companyKey(h.company));
    h.company = code;
    return ArchiveStatus::Ok;
}

std::int16_t takeCompanyAlone(const QString& dataPath, const QString& code)
{
    const std::int16_t status = join(dataPath);
    if (status != ArchiveStatus::Ok)
        return status;
    return record_locks::lock(current().id, companyKey(code));
}

void releaseCompany(const QString& code)
{
    Held& h = current();
    if (h.id >= 0 && h.company != code)
        record_locks::unlock(h.id, companyKey(code));
}

} // namespace program_run_lock
