#include "core/archives/FileSwap.h"

#include "core/files/OwnFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const QString StagingPrefix = QStringLiteral(".ripristino-");
const char* const KeptFolder = "sostituiti";
const char* const JournalName = "giornale";
const char* const JournalAside = "giornale.new";
const QByteArray Forward = "avanti";
const QByteArray Back = "indietro";

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

// A link counts as a file: it is moved, never followed.
bool present(int folder, const QByteArray& name)
{
    struct stat st = {};
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool renamed(int fromFolder, const QByteArray& from, int toFolder, const QByteArray& to)
{
    return ::renameat(fromFolder, from.constData(), toFolder, to.constData()) == 0;
}

bool synced(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

// The folder `name` in the open folder `in`, never through a link; -1 when it is not a folder.
int openFolder(int in, const char* name)
{
    return ::openat(in, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// The folder of the replaced files in an open staging folder: anything else standing at its name,
// a link above all, is not the swap's and is removed as what it is.
int openKeptFolder(int staging)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = openFolder(staging, KeptFolder);
        if (fd >= 0 || (errno != ENOENT && errno != ELOOP && errno != ENOTDIR))
            return fd;
        if (errno != ENOENT && ::unlinkat(staging, KeptFolder, 0) != 0 && errno != ENOENT)
            return -1;
        if (::mkdirat(staging, KeptFolder, 0777) != 0 && errno != EEXIST)
            return -1;
    }
    return -1;
}

// A name the journal may hold: a file straight in the folder.
bool plainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != u"." && name != u"..";
}

// One swap: the new files in its staging folder, the replaced ones in "sostituiti" there, each
// folder reached through its descriptor.
struct Staging {
    int folder = -1;   // the folder the files go to
    int staging = -1;  // the staging folder
    int kept = -1;     // its folder of the replaced files

    // The journal is whole or missing: it is written aside, made durable and renamed into place.
    bool writeJournal(const QByteArray& direction, const QStringList& names) const
    {
        const int fd = ::openat(staging, JournalAside, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
        QFile file;
        if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        const QByteArray text = direction + '\n' + names.join(u'\n').toUtf8() + '\n';
        const bool written = file.write(text) == text.size() && file.flush() && ::fsync(fd) == 0;
        file.close();
        return written && renamed(staging, JournalAside, staging, JournalName) && synced(staging);
    }

    // Puts one new file in place; again after a stop half-way, it carries on from where that left.
    bool place(const QString& file) const
    {
        const QByteArray name = encoded(file);
        if (!present(staging, name))
            return true;
        if (present(folder, name) && !present(kept, name) && !renamed(folder, name, kept, name))
            return false;
        return renamed(staging, name, folder, name);
    }

    // Puts one replaced file back, the new one returning to the staging folder, so that this too
    // can run again after a stop half-way.
    bool putBack(const QString& file) const
    {
        const QByteArray name = encoded(file);
        if (!present(staging, name) && present(folder, name) && !renamed(folder, name, staging, name))
            return false;
        return !present(kept, name) || renamed(kept, name, folder, name);
    }

    // Runs the swap of `names` to its end, going back from the first file that cannot be put in
    // place. The journal goes once the folder's new names are durable; when a file cannot be put
    // back either, it stays for the next attempt. True when all are in place and the journal gone.
    bool run(const QStringList& names, bool& forward) const
    {
        if (forward && !std::all_of(names.begin(), names.end(), [&](const QString& name) { return place(name); })) {
            forward = false;
            // Stopped from here on, the swap goes back; should the journal not say so, forward again.
            writeJournal(Back, names);
        }
        if (!forward && !std::all_of(names.rbegin(), names.rend(), [&](const QString& name) { return putBack(name); }))
            return false;
        return synced(folder) && synced(staging) && ::unlinkat(staging, JournalName, 0) == 0 && synced(staging);
    }
};

// The direction and the names of a journal; none when it cannot be read or is not one of ours.
std::optional<std::pair<bool, QStringList>> readJournal(int staging)
{
    const int fd = ::openat(staging, JournalName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (lines.size() < 2 || !lines.last().isEmpty())
        return std::nullopt;
    lines.removeLast();
    const QByteArray direction = lines.takeFirst().toUtf8();
    if ((direction != Forward && direction != Back) || !std::all_of(lines.begin(), lines.end(), plainName))
        return std::nullopt;
    return std::pair{direction == Forward, lines};
}

// True unless the journal is surely not in the staging folder `st` tells of, open as `staging`
// when this user may look into it.
// The folder of the replaced files is made just before the journal is written: a staging folder
// that holds no folder yet (its link count says so, which anyone who reaches the folder sees)
// had its swap touch nothing. Another user's staging folder, which cannot be looked into, is
// known no better than that.
bool journalMayBeIn(const struct stat& st, int staging)
{
    struct stat journal = {};
    if (staging >= 0)
        return ::fstatat(staging, JournalName, &journal, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
    return st.st_nlink != 2;
}

} // namespace

FileSwap::FileSwap(int folder, const QString& path)
    : m_staging(folder, path, StagingPrefix)
{
    m_valid = m_staging.isValid();
}

QString FileSwap::stagedPath(const QString& name) const
{
    return m_staging.path() + u'/' + name;
}

bool FileSwap::putInPlace(const QStringList& names)
{
    if (!m_valid || !std::all_of(names.begin(), names.end(), plainName) || !synced(m_staging.descriptor()))
        return false;
    // Made just before the journal: until then the staging folder holds no folder (see journalMayBeIn).
    const int kept = openKeptFolder(m_staging.descriptor());
    const Staging staging{m_staging.parentDescriptor(), m_staging.descriptor(), kept};
    if (kept < 0 || !staging.writeJournal(Forward, names)) {
        if (kept >= 0)
            ::close(kept);
        return false;
    }
    // From the journal on, the staging folder may hold the only copy of a replaced file.
    m_staging.keep();
    m_valid = false;
    bool forward = true;
    const bool ended = staging.run(names, forward);
    ::close(kept);
    if (ended)
        m_staging.remove();
    return ended && forward;
}

namespace {

// The names in `folder` of staging folders, and of links or files standing at such names.
QStringList stagingNames(int folder)
{
    std::vector<std::string> entries;
    QStringList names;
    if (!own_files::namesIn(folder, entries))
        return names;
    for (const std::string& entry : entries) {
        const QString name = QFile::decodeName(QByteArray::fromStdString(entry));
        if (name.startsWith(StagingPrefix))
            names << name;
    }
    return names;
}

bool isLinkIn(int folder, const QByteArray& name)
{
    struct stat st = {};
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Finishes or removes the staging folder `name` of the open folder `folderFd`.
void finishLeftSwap(int folderFd, const QString& name)
{
    const QByteArray encodedName = encoded(name);
    if (isLinkIn(folderFd, encodedName)) {
        ::unlinkat(folderFd, encodedName.constData(), 0);
        return;
    }
    const int stagingFd = openFolder(folderFd, encodedName.constData());
    if (stagingFd < 0)
        return;
    // Stopped before its journal, a swap had not touched the folder yet.
    bool remove = !present(stagingFd, JournalName);
    if (!remove) {
        if (const auto journal = readJournal(stagingFd)) {
            const int kept = openKeptFolder(stagingFd);
            bool forward = journal->first;
            remove = kept >= 0 && Staging{folderFd, stagingFd, kept}.run(journal->second, forward);
            if (kept >= 0)
                ::close(kept);
        }
    }
    if (remove)
        own_files::removeOpenFolder(folderFd, name, stagingFd);
    ::close(stagingFd);
}

} // namespace

LeftFileSwaps LookAtLeftFileSwaps(int folder)
{
    LeftFileSwaps left;
    for (const QString& name : stagingNames(folder)) {
        const QByteArray entry = encoded(name);
        struct stat st = {};
        if (::fstatat(folder, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode))
            left.finishable = true;
        if (!S_ISDIR(st.st_mode))
            continue;
        const int staging = openFolder(folder, entry.constData());
        left.finishable = left.finishable || staging >= 0;
        const bool journal = journalMayBeIn(st, staging);
        if (staging >= 0)
            ::close(staging);
        if (journal && !left.unfinished.contains(st.st_uid))
            left.unfinished << st.st_uid;
    }
    return left;
}

LeftFileSwaps LookAtLeftFileSwaps(const QString& folder)
{
    const int fd = own_files::openFolder(folder);
    if (fd < 0)
        return {};
    const LeftFileSwaps left = LookAtLeftFileSwaps(fd);
    ::close(fd);
    return left;
}

void FinishLeftFileSwaps(int folder)
{
    for (const QString& name : stagingNames(folder))
        finishLeftSwap(folder, name);
}

void FinishLeftFileSwaps(const QString& folder)
{
    const int fd = own_files::openFolder(folder);
    if (fd < 0)
        return;
    FinishLeftFileSwaps(fd);
    ::close(fd);
}
