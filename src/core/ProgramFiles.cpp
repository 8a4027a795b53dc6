/*
 * Builds the paths of the program's folders and reads or replaces the per-user files through a
 * look at the configuration folder. HoldConfigFolder stores one look in held(); ConfigFolderNow
 * gives it out while path and account still match, and OpenConfigFile and ReplaceConfigFile work
 * through that look rather than through ConfigFilePath.
 */
#include "core/ProgramFiles.h"

#include "core/files/OwnFiles.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "core/files/UsersAlone.h"
#include "core/isam/RefusedWrites.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <unistd.h>

namespace {

const QString FolderName = QStringLiteral("Zelpa6-Vestoria");

// The look the run holds, once the start took it.
std::shared_ptr<const UserFolderLook>& held()
{
    static std::shared_ptr<const UserFolderLook> look;
    return look;
}

std::shared_ptr<const UserFolderLook> freshLook()
{
    return std::make_shared<const UserFolderLook>(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), FolderName);
}

} // namespace

QString DefaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + FolderName + u'/';
}

std::unique_ptr<const UserFolderLook> LookAtDataFolder()
{
    return std::make_unique<const UserFolderLook>(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), FolderName, true);
}

QString ConfigFolderPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FolderName + u'/';
}

void HoldConfigFolder()
{
    // The old look is let go before the new one is taken; a caller still holding a shared pointer
    // keeps its own alive.
    held().reset();
    held() = freshLook();
}

std::shared_ptr<const UserFolderLook> ConfigFolderNow()
{
    const std::shared_ptr<const UserFolderLook>& look = held();
    // Both are compared at each call, since the XDG variables or the effective user may have
    // changed since the look was taken.
    if (look && look->path() == ConfigFolderPath() && look->account() == ::geteuid())
        return look;
    // Not stored, so without a matching held look each call takes another.
    return freshLook();
}

QString ConfigFilePath(const QString& name)
{
    return ConfigFolderPath() + name;
}

bool OpenConfigFile(QFile& file, const QString& name)
{
    // An "rr" in a folder found open to others may be another user's choice of books, whoever
    // owns it now: it is read from the next start on, once the user has been told.
    const std::shared_ptr<const UserFolderLook> look = ConfigFolderNow();
    if (name == QLatin1String("rr") && look->foundOpenToOthers())
        return false;
    return look->folder() >= 0 && users_alone::openForReading(file, look->folder(), look->path(), name);
}

bool ReplaceConfigFile(const QString& name, const QByteArray& bytes, QString* why)
{
    const std::shared_ptr<const UserFolderLook> look = ConfigFolderNow();
    if (!look->mayChange()) {
        if (why)
            *why = ConfigFolderNotWritableText(*look);
        // Set by hand, as the refusal on this path comes from the look and not from a failed
        // write.
        errno = EACCES;
        return false;
    }
    if (own_files::replaceWholeIn(look->folder(), look->path(), name, bytes, own_files::Reached::UsersAlone))
        return true;
    // Saved first, as building the text may change errno, which the caller is to find as the write
    // left it.
    const int err = errno;
    if (why)
        *why = QStringLiteral("Il sistema non ha consentito la scrittura nel file \"%1\" perché %2.")
                   .arg(QDir::toNativeSeparators(look->path() + name), RefusedWriteWhy(err, true));
    errno = err;
    return false;
}

void RememberLastCompany(const QString& name)
{
    // The name is stored in UTF-8 and ended by CR LF; a failed write is not passed on to the
    // caller.
    ReplaceConfigFile(QStringLiteral("www"), (name + QStringLiteral("\r\n")).toUtf8());
}

QString InstalledFilePath(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}
