#include "core/files/ConfigFolderLook.h"

#include "core/files/OwnFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True when no other user may change what the folder `st` holds: it is the user's or the
// system's, and no other user may write it (see users_alone::othersMayWrite), unless it is sticky
// (each user may then rename or remove only what is theirs).
bool closedToOthers(const struct stat& st)
{
    const bool ownersOwn = st.st_uid == ::geteuid() || st.st_uid == 0;
    return ownersOwn && (!users_alone::othersMayWrite(st) || (st.st_mode & S_ISVTX) != 0);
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
    m_home = closedToOthers(st) ? Home::Closed : Home::OpenToOthers;
    const QByteArray entry = QFile::encodeName(name);
    m_fd = m_home == Home::Closed ? users_alone::openPrivateFolder(m_homeFd, entry, m_found, users_alone::IfOthersMayWrite::Close)
                                  : users_alone::openOwnFolder(m_homeFd, entry.constData(), m_found);
    if (m_fd < 0)
        m_error = errno;
    else if (::fstat(m_fd, &st) == 0)
        m_device = st.st_dev, m_inode = st.st_ino;
    // Open to others as it stands, in a home where it may not be closed: still the user's folder.
    if (m_fd >= 0)
        m_found = users_alone::AtFolderName::UsersOwn;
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
