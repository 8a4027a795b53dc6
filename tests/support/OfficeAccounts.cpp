#include "support/OfficeAccounts.h"

#include "support/ProgramCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

bool CanBecomeAccounts()
{
    return ::geteuid() == 0;
}

bool BecomeAccount(uid_t account, const QString& home, mode_t mask)
{
    const QString config = home + QStringLiteral("/config-%1").arg(account);
    const QByteArray folder = QFile::encodeName(config);
    if ((::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) || ::chown(folder.constData(), account, OfficeGroup) != 0)
        return false;
    const gid_t groups[] = {OfficeGroup};
    if (::setgroups(1, groups) != 0 || ::setresgid(OfficeGroup, OfficeGroup, OfficeGroup) != 0
        || ::setresuid(account, account, account) != 0)
        return false;
    ::umask(mask);
    return qputenv("XDG_CONFIG_HOME", folder);
}

bool RunAsAccount(uid_t account, const QString& home, const std::function<bool()>& work)
{
    return CopyEndedWell(StartCopy([&] { return BecomeAccount(account, home) && work(); }));
}

bool ShareWithOffice(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    const QByteArray shared = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    if (::chown(shared.constData(), 0, OfficeGroup) != 0 || ::chmod(shared.constData(), 02775) != 0)
        return false;
    for (QString above = QFileInfo(QString::fromLocal8Bit(shared)).path(); above != QStringLiteral("/"); above = QFileInfo(above).path()) {
        struct stat st = {};
        const QByteArray name = QFile::encodeName(above);
        if (::stat(name.constData(), &st) != 0)
            return false;
        if ((st.st_mode & 0055) != 0055 && ::chmod(name.constData(), (st.st_mode & 07777) | 0055) != 0)
            return false;
    }
    return true;
}

bool GiveTo(const QString& path, uid_t account)
{
    return ::lchown(QFile::encodeName(path).constData(), account, OfficeGroup) == 0;
}
