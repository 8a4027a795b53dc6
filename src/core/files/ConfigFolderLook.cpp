#include "core/files/ConfigFolderLook.h"

#include "core/files/OwnFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How the home `st` stands: closed when it is the user's or the system's and no other user may
// write it, or may only add names of its own to it (a sticky folder, where each user renames and
// removes only what is theirs); open to others otherwise.
ConfigFolderLook::Home homeAsItStands(const struct stat& st)
{
    const bool ownersOwn = st.st_uid == ::geteuid() || st.st_uid == 0;
    const bool sticky = (st.st_mode & S_ISVTX) != 0;
    return ownersOwn && (!users_alone::othersMayWrite(st) || sticky) ? ConfigFolderLook::Home::Closed : ConfigFolderLook::Home::OpenToOthers;
}

// The first name on the absolute path `path` where a link stands that another user made (not
// the user nor the system), which a walk through the path refuses; empty when there is none.
// Only for the words that tell why the path was refused.
QString anotherUsersLinkOn(const QString& path)
{
    QString walked;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        walked += u'/' + name;
        struct stat st = {};
        if (::lstat(QFile::encodeName(walked).constData(), &st) != 0)
            return {};
        if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid() && st.st_uid != 0)
            return walked;
    }
    return {};
}

} // namespace

ConfigFolderLook::ConfigFolderLook(const QString& homePath, const QString& name)
    : m_homePath(homePath), m_name(name), m_account(::geteuid())
{
    users_alone::makeMissingFolders(homePath);
    m_homeFd = own_files::openChosenFolder(homePath);
    if (m_homeFd < 0) {
        m_error = errno;
        m_link = m_error == EACCES && homePath.startsWith(u'/') ? anotherUsersLinkOn(homePath) : QString();
        m_home = m_error == ELOOP ? Home::TooManyLinks : !m_link.isEmpty() ? Home::AnotherUsersLink : Home::Unreached;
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
        const auto ifOpen = users_alone::othersMayWrite(st) ? users_alone::IfOthersMayWrite::Refuse : users_alone::IfOthersMayWrite::Close;
        m_fd = users_alone::openPrivateFolder(m_homeFd, entry, m_found, ifOpen);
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

ConfigFolderLook::~ConfigFolderLook()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_homeFd >= 0)
        ::close(m_homeFd);
}

QString ConfigFolderLook::path() const
{
    return m_homePath + u'/' + m_name + u'/';
}

bool ConfigFolderLook::stillAtTheName() const
{
    struct stat st = {};
    return m_fd >= 0 && ::fstatat(m_homeFd, QFile::encodeName(m_name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
        && st.st_dev == m_device && st.st_ino == m_inode;
}

bool ConfigFolderLook::mayChange() const
{
    return m_home == Home::Closed && stillAtTheName();
}
