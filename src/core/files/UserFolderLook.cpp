#include "core/files/UserFolderLook.h"

#include "core/files/OwnFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the home `st` stands: closed when it is the user's or the system's and no other user may
// write it, or may only add names of its own to it (a sticky folder, where each user renames and
// removes only what is theirs); another user's, or open to others otherwise.
UserFolderLook::Home homeAsItStands(const struct stat& st)
{
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return UserFolderLook::Home::AnotherUsers;
    const bool sticky = (st.st_mode & S_ISVTX) != 0;
    return !users_alone::othersMayWrite(st) || sticky ? UserFolderLook::Home::Closed : UserFolderLook::Home::OpenToOthers;
}

// The folder where the user's own link `name` in the open home `home`, whose path is `homePath`,
// leads, open for reading, when its whole way passes the checks of the home's own (see
// own_files::openUsersLink) and it is a folder of the user's alone; -1 otherwise, `fault` telling
// what stood on the way when that is why. The home is the user's alone, so nobody else can have
// put the link there, nor swap it meanwhile.
int openOwnLinksFolder(int home, const QString& homePath, const QString& name, own_files::FaultOnTheWay& fault)
{
    const int fd = own_files::openUsersLink(home, homePath, name, fault);
    struct stat st = {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && users_alone::isUsersAlone(st))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// The real path of the folder of the user's that others may write where the user's link `name` in
// the open folder `home` leads; empty when it leads elsewhere. Only for the words that tell why
// the link was not followed.
QString openFolderLinkedTo(int home, const QByteArray& name)
{
    const int fd = ::openat(home, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st = {};
    QString real;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && users_alone::othersMayWrite(st))
        real = QFileInfo(own_files::descriptorPath(fd, QString())).canonicalFilePath();
    if (fd >= 0)
        ::close(fd);
    return real;
}

} // namespace

UserFolderLook::UserFolderLook(const QString& homePath, const QString& name, bool books)
    : m_homePath(homePath), m_name(name), m_account(::geteuid())
{
    m_homeFd = own_files::openUsersFolder(homePath, m_onTheWay);
    if (m_homeFd < 0) {
        m_error = errno;
        using Kind = own_files::FaultOnTheWay::Kind;
        if (m_onTheWay.kind == Kind::AnotherUsersLink)
            m_link = m_onTheWay.folder;
        m_home = !m_link.isEmpty()                 ? Home::AnotherUsersLink
            : m_onTheWay.kind != Kind::None         ? Home::OnTheWay
            : m_error == ELOOP                      ? Home::TooManyLinks
                                                    : Home::Unreached;
        return;
    }
    struct stat st = {};
    if (::fstat(m_homeFd, &st) != 0) {
        m_error = errno;
        return;
    }
    m_home = homeAsItStands(st);
    const QByteArray entry = QFile::encodeName(name);
    if (m_home == Home::Closed) {
        // A folder of the user's that others may write is closed to them: only the user can have
        // put it there, as an earlier version left it open. In a sticky home another user may
        // have moved one there from elsewhere, to a name still missing: it is left as it is.
        const auto ifOpen = users_alone::othersMayWrite(st) ? users_alone::IfOthersMayWrite::Refuse
            : books                                         ? users_alone::IfOthersMayWrite::CloseWhenAllOwn
                                                            : users_alone::IfOthersMayWrite::Close;
        m_fd = users_alone::openPrivateFolder(m_homeFd, entry, m_found, ifOpen, &m_foundOpen, &m_strangers);
        if (m_fd < 0 && m_found == users_alone::AtFolderName::Link && users_alone::isUsersAlone(st))
            m_fd = openOwnLinksFolder(m_homeFd, homePath, name, m_linkWay);
        if (m_fd < 0 && m_found == users_alone::AtFolderName::Link && m_linkWay.kind == own_files::FaultOnTheWay::Kind::None)
            m_linkToOpenFolder = openFolderLinkedTo(m_homeFd, entry);
        m_throughOwnLink = m_fd >= 0 && m_found == users_alone::AtFolderName::Link;
        if (m_throughOwnLink)
            m_found = users_alone::AtFolderName::UsersOwn;
    } else {
        // Read only, and only when no other user may write it either: another user may have put
        // it there, or put files or links of theirs in it.
        m_fd = users_alone::openOwnFolder(m_homeFd, entry.constData(), m_found);
        if (m_fd >= 0 && m_found != users_alone::AtFolderName::UsersOwn) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    if (m_fd < 0)
        m_error = errno;
    else if (::fstat(m_fd, &st) == 0)
        m_device = st.st_dev, m_inode = st.st_ino;
}

UserFolderLook::~UserFolderLook()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_homeFd >= 0)
        ::close(m_homeFd);
}

QString UserFolderLook::path() const
{
    return m_homePath + u'/' + m_name + u'/';
}

bool UserFolderLook::stillAtTheName() const
{
    const QByteArray entry = QFile::encodeName(m_name);
    struct stat st = {};
    if (m_throughOwnLink
        && (::fstatat(m_homeFd, entry.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode) || st.st_uid != ::geteuid()))
        return false;
    return m_fd >= 0 && ::fstatat(m_homeFd, entry.constData(), &st, m_throughOwnLink ? 0 : AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
        && st.st_dev == m_device && st.st_ino == m_inode;
}

bool UserFolderLook::mayChange() const
{
    return m_home == Home::Closed && stillAtTheName();
}
