#include "core/isam/CrashLeftovers.h"

#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RecordLocks.h"
#include "core/isam/SqliteConnection.h"
#include "core/isam/WorkUnit.h"

#include <QFile>

#include <sqlite3.h>

#include <array>
#include <cctype>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace crash_leftovers {

namespace {

const QLatin1String SuperJournalMark("-mj");
const QLatin1String JournalSuffix("-journal");

// The records file of an archive, as the leftovers beside it name it.
bool isRecordsFile(const QString& path)
{
    return path.endsWith(QLatin1String(archive_files::DataExt));
}

// SQLite names a super-journal after the main file: "-mj", six hex digits, "9", two hex digits.
bool isSuperJournalName(const QString& name)
{
    const qsizetype mark = name.lastIndexOf(SuperJournalMark);
    if (mark < 0 || name.size() - mark != 12 || !isRecordsFile(name.left(mark)))
        return false;
    for (qsizetype i = mark + 3; i < name.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(name.at(i).toLatin1())))
            return false;
    }
    return true;
}

// The whole content of a small file; empty when it cannot be read.
QByteArray contentOf(const QString& path)
{
    QByteArray bytes;
    return own_files::readWhole(path, bytes) ? bytes : QByteArray();
}

std::uint32_t bigEndian32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) << 24 | std::uint32_t(u[1]) << 16 | std::uint32_t(u[2]) << 8 | std::uint32_t(u[3]);
}

struct JournalState {
    bool zeroedHeader = true;  // also an empty or unreadable journal: no rollback reads it
    QByteArray superJournal;   // the super-journal it names, empty for none
};

// What a rollback would read of a journal: its first byte (zero: the header was never written,
// and the journal is never played back) and the super-journal recorded at its end, in SQLite's
// layout: the name, its length and checksum (big-endian), and the journal's eight magic bytes.
JournalState readJournal(const QString& path)
{
    static constexpr unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    JournalState state;
    const int fd = own_files::openForReading(path);
    if (fd < 0)
        return state;
    struct stat st = {};
    char first = 0;
    if (::fstat(fd, &st) == 0 && ::pread(fd, &first, 1, 0) == 1 && first != 0) {
        state.zeroedHeader = false;
        std::array<char, 16> tail = {};
        if (st.st_size >= 16 && ::pread(fd, tail.data(), tail.size(), st.st_size - 16) == 16
            && std::memcmp(tail.data() + 8, Magic, sizeof Magic) == 0) {
            const std::uint32_t length = bigEndian32(tail.data());
            std::uint32_t checksum = bigEndian32(tail.data() + 4);
            QByteArray name(qsizetype(length), '\0');
            if (length > 0 && length <= 4096 && off_t(length) <= st.st_size - 16
                && ::pread(fd, name.data(), length, st.st_size - 16 - off_t(length)) == ssize_t(length)) {
                // As SQLite checks it: the bytes of the name, as chars, taken from the checksum.
                for (const char c : name)
                    checksum -= std::uint32_t(c);
                if (checksum == 0)
                    state.superJournal = name;
            }
        }
    }
    ::close(fd);
    return state;
}

// A super-journal is still needed while a journal that a rollback would play back names it: the
// rollback then learns from it that the unit never committed. It lists the journals of its unit,
// each ending in a zero byte; a journal comes to name it only once it was written whole.
bool namedByAJournal(const QString& superJournal)
{
    const QByteArray listed = contentOf(superJournal);
    qsizetype start = 0;
    for (qsizetype end = listed.indexOf('\0'); end >= 0; start = end + 1, end = listed.indexOf('\0', start)) {
        const QString journal = QFile::decodeName(listed.mid(start, end - start));
        const JournalState state = readJournal(journal);
        if (!state.zeroedHeader && held_looks::sameFile(QFile::decodeName(state.superJournal), superJournal))
            return true;
    }
    return false;
}

// Under the commit byte of the archive it is named after, held exclusively: no copy commits under
// that name meanwhile, so a super-journal that no journal names is a dead copy's.
void removeSuperJournal(const QString& path)
{
    const QString records = path.left(path.lastIndexOf(SuperJournalMark));
    const QString lockPath = records.left(records.size() - qsizetype(std::strlen(archive_files::DataExt)))
        + QLatin1String(archive_files::LockExt);
    if (!own_files::leadsSomewhere(lockPath))
        return;
    const int lockFile = record_locks::acquireFile(lockPath);
    if (lockFile < 0)
        return;
    if (record_locks::lockCommitByte(lockFile, true) == ArchiveStatus::Ok) {
        if (!namedByAJournal(path))
            own_files::removeOwnPath(QFile::encodeName(path).constData());
        record_locks::unlockCommitByte(lockFile);
    }
    record_locks::releaseFile(lockFile);
}

// Under SQLite's reserved lock on the archive, taken without waiting through a connection of its
// own: no copy writes the archive meanwhile, so a journal whose header is still zero is nobody's
// (a live unit's journal keeps a zero header until its commit, but the unit holds that lock).
void removeZeroedJournal(const QString& path)
{
    const QString records = path.left(path.size() - JournalSuffix.size());
    sqlite3* db = nullptr;
    // SQLite's own file layer, whatever layer the archives use: nothing is written here.
    if (sqlite_connection::openFile(records, db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, "unix") == SQLITE_OK) {
        // A copy that writes the archive is passed over before any lock is asked for.
        sqlite3_file* file = nullptr;
        int reserved = 1;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods)
            file->pMethods->xCheckReservedLock(file, &reserved);
        if (!reserved && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            if (readJournal(path).zeroedHeader)
                own_files::removeOwnPath(QFile::encodeName(path).constData());
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_close(db);
}

} // namespace

void removeIn(const QString& folder)
{
    std::vector<QString> superJournals, journals;
    for (const QString& fileName : own_files::namesIn(folder)) {
        if (!fileName.contains(QLatin1String("-mj")) && !fileName.contains(QLatin1String("-journal")))
            continue;
        if (isSuperJournalName(fileName))
            superJournals.push_back(folder + u'/' + fileName);
        else if (fileName.endsWith(JournalSuffix) && isRecordsFile(fileName.left(fileName.size() - JournalSuffix.size())))
            journals.push_back(folder + u'/' + fileName);
    }
    // Journals first: a zeroed journal that names a super-journal lets it go too.
    for (const QString& journal : journals) {
        if (readJournal(journal).zeroedHeader)
            removeZeroedJournal(journal);
    }
    for (const QString& superJournal : superJournals)
        removeSuperJournal(superJournal);
}

CommitUnderway::CommitUnderway(const QString& mainDataPath)
{
    if (mainDataPath.isEmpty() || !isRecordsFile(mainDataPath))
        return;
    const QString records = mainDataPath.left(mainDataPath.size() - qsizetype(std::strlen(archive_files::DataExt)));
    m_lockFile = record_locks::acquireFile(records + QLatin1String(archive_files::LockExt));
    if (m_lockFile < 0)
        return;
    for (int attempt = 0;; ++attempt) {
        const std::int16_t status = record_locks::lockCommitByte(m_lockFile, false);
        m_held = status == ArchiveStatus::Ok;
        if (status != ArchiveStatus::Locked)
            return;
        if (!work_unit::keepWaiting(attempt)) {
            m_gaveWay = true;
            return;
        }
        struct timespec ts = {0, 1000000L};
        nanosleep(&ts, nullptr);
    }
}

CommitUnderway::~CommitUnderway()
{
    if (m_held)
        record_locks::unlockCommitByte(m_lockFile);
    if (m_lockFile >= 0)
        record_locks::releaseFile(m_lockFile);
}

} // namespace crash_leftovers
