/*
 * Lets a test run as root do file work under other user ids. Forked copies drop to an account for
 * good through becomeOnly, while ActingAs changes the effective ids and can come back.
 * ShareWithOffice opens the folders where the accounts meet, and OfficePostingBooks has a copy run
 * as the first account fill the data directory. AnotherAccountsHands keeps a forked process that
 * serves swap requests over two pipes until the asking end closes.
 */
#include "support/OfficeAccounts.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "support/ChosenCompany.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the tests make their temporary folders.
QString temporaryFolders()
{
    return QFileInfo(TestFolderTemplate()).path();
}

// True when every folder from `folder` up to "/" lets everyone through.
bool reachableByAnyone(QString folder)
{
    // Looks at the search bit for others at each level: 0711 passes, 0750 fails. The walk ends at
    // "/", so the path must be absolute.
    for (;; folder = QFileInfo(folder).path()) {
        struct stat st = {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || (st.st_mode & 0001) == 0)
            return false;
        if (folder == QStringLiteral("/"))
            return true;
    }
}

bool becomeOnly(uid_t account)
{
    const gid_t groups[] = {OfficeGroup};
    // The groups change before the user, since a process that has given up root may no longer set
    // them. Real, effective and saved ids all change, so there is no way back.
    return ::setgroups(1, groups) == 0 && ::setresgid(OfficeGroup, OfficeGroup, OfficeGroup) == 0
        && ::setresuid(account, account, account) == 0;
}

bool readWhole(int fd, void* to, size_t size)
{
    auto* at = static_cast<char*>(to);
    // A pipe may hand over less than asked: of 8 bytes wanted, 3 come, `at` moves by 3 and 5
    // remain. An end of file before the last byte gives false.
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= size_t(got);
    }
    return true;
}

bool writeWhole(int fd, const void* from, size_t size)
{
    const auto* at = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size -= size_t(put);
    }
    return true;
}

} // namespace

bool CanBecomeAccounts()
{
    return ::geteuid() == 0 && reachableByAnyone(temporaryFolders());
}

bool UseConfigHomeOf(uid_t account, const QString& home)
{
    const QByteArray folder = QFile::encodeName(home + QStringLiteral("/config-%1").arg(account));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Made here, or by the administrator's test, it is given to the account; what another account
    // put at its name stays as it stands.
    struct stat st = {};
    // lstat looks at the entry itself: a link standing there is no folder, so it is not followed
    // and its target does not change owner.
    if (::lstat(folder.constData(), &st) != 0 || (S_ISDIR(st.st_mode) && st.st_uid == 0 && ::chown(folder.constData(), account, OfficeGroup) != 0))
        return false;
    return qputenv("XDG_CONFIG_HOME", folder);
}

bool BecomeAccount(uid_t account, const QString& home, mode_t mask)
{
    // The folder comes first, because giving it away takes the root rights that becomeOnly drops.
    if (!UseConfigHomeOf(account, home) || !becomeOnly(account))
        return false;
    ::umask(mask);
    return true;
}

bool RunAsAccount(uid_t account, const QString& home, const std::function<bool()>& work)
{
    return CopyEndedWell(StartCopy([&] { return BecomeAccount(account, home) && work(); }));
}

ActingAs::ActingAs(uid_t account)
{
    m_groups.resize(size_t(std::max(0, ::getgroups(0, nullptr))));
    if (::getgroups(int(m_groups.size()), m_groups.data()) < 0)
        return;
    const gid_t groups[] = {OfficeGroup};
    // -1 leaves an id as it is: the real and saved ids stay root's, which is what lets the
    // destructor return.
    m_acting = ::setgroups(1, groups) == 0 && ::setresgid(-1, OfficeGroup, -1) == 0 && ::setresuid(-1, account, -1) == 0;
    m_mask = ::umask(002);
}

ActingAs::~ActingAs()
{
    ::umask(m_mask);
    // The user id goes back first, as the group calls need root's rights again. If any of it fails
    // the process ends, so no later test runs under the wrong ids.
    if (::setresuid(-1, 0, -1) != 0 || ::setresgid(-1, 0, -1) != 0 || ::setgroups(m_groups.size(), m_groups.data()) != 0)
        std::abort();
}

bool ShareWithOffice(const QString& folder)
{
    const QString roots = temporaryFolders();
    const QString shared = QFileInfo(folder).absoluteFilePath();
    // The added slash keeps a neighbour out: with "/tmp/a" as the root, "/tmp/ab/x" does not
    // match.
    if (!shared.startsWith(roots + u'/') || !reachableByAnyone(roots) || !QDir().mkpath(shared))
        return false;
    const QByteArray name = QFile::encodeName(shared);
    // The leading 2 is the set-group-ID bit: what either account makes in the folder belongs to
    // the office group.
    if (::chown(name.constData(), 0, OfficeGroup) != 0 || ::chmod(name.constData(), 02775) != 0)
        return false;
    // Each `above` is a parent of a path under `roots`, so comparing lengths is enough to stop
    // there: for "/tmp/t1/data" under "/tmp", only "/tmp/t1" is visited.
    for (QString above = QFileInfo(shared).path(); above.size() > roots.size(); above = QFileInfo(above).path()) {
        struct stat st = {};
        const QByteArray folderName = QFile::encodeName(above);
        if (::stat(folderName.constData(), &st) != 0)
            return false;
        // Adds read and search for group and others and keeps the other bits: 0700 becomes 0755.
        if ((st.st_mode & 0055) != 0055 && ::chmod(folderName.constData(), (st.st_mode & 07777) | 0055) != 0)
            return false;
    }
    return true;
}

bool OfficePostingBooks(const QString& homes)
{
    // Both folders are shared before the copy starts, since as the first account it could not open
    // them up itself.
    return ShareWithOffice(DataPath) && ShareWithOffice(homes) && RunAsAccount(FirstAccount, homes, [] {
        ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"),
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive}};
        return ChosenCompany::putPostingChart();
    });
}

bool GiveTo(const QString& path, uid_t account)
{
    return ::lchown(QFile::encodeName(path).constData(), account, OfficeGroup) == 0;
}

AnotherAccountsHands::AnotherAccountsHands(uid_t account)
{
    int asks[2], answers[2];
    if (::pipe2(asks, O_CLOEXEC) != 0)
        return;
    if (::pipe2(answers, O_CLOEXEC) != 0) {
        ::close(asks[0]);
        ::close(asks[1]);
        return;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(asks[1]);
        ::close(answers[0]);
        if (!becomeOnly(account))
            ::_exit(1);
        // Each request: the lengths of the path and the target, then both.
        quint32 sizes[2];
        // Serves one request after another until the asking end is closed, when readWhole gives
        // false and the process ends with 0.
        while (readWhole(asks[0], sizes, sizeof sizes)) {
            QByteArray path(qsizetype(sizes[0]), '\0'), target(qsizetype(sizes[1]), '\0');
            if (!readWhole(asks[0], path.data(), sizes[0]) || !readWhole(asks[0], target.data(), sizes[1]))
                break;
            // The rename must come first: symlink fails while the name is still taken.
            const char done = ::rename(path.constData(), (path + "-preso").constData()) == 0
                && ::symlink(target.constData(), path.constData()) == 0;
            if (!writeWhole(answers[1], &done, 1))
                break;
        }
        ::_exit(0);
    }
    ::close(asks[0]);
    ::close(answers[1]);
    m_asks = asks[1];
    m_answers = answers[0];
}

AnotherAccountsHands::~AnotherAccountsHands()
{
    // The pipes close before the wait below: the child leaves its loop only at the end of file, so
    // waiting first would hang.
    if (m_asks >= 0)
        ::close(m_asks);
    if (m_answers >= 0)
        ::close(m_answers);
    if (m_pid > 0)
        CopyEndedWell(m_pid);
}

bool AnotherAccountsHands::swapForLink(const QString& path, const QString& target) const
{
    const QByteArray named = QFile::encodeName(path);
    const QByteArray leading = QFile::encodeName(target);
    // The lengths count encoded bytes, not characters: a 12-byte path and a 9-byte target go out
    // as 8 bytes of lengths, then 12, then 9.
    const quint32 sizes[2] = {quint32(named.size()), quint32(leading.size())};
    char done = 0;
    // Reading the one-byte answer blocks until the other process has tried the swap, so the link
    // is in place when this returns true.
    return isReady() && writeWhole(m_asks, sizes, sizeof sizes) && writeWhole(m_asks, named.constData(), size_t(named.size()))
        && writeWhole(m_asks, leading.constData(), size_t(leading.size())) && readWhole(m_answers, &done, 1) && done;
}
