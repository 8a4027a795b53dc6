/*
 * Handles an archive as a set of sibling files on disk, found by adding an extension to one folded
 * name. Existence checks, definition access and moves build their paths through filePath(), so
 * they agree on the spelling whatever case the caller used for the last component. Both moving
 * operations sync a file before renaming it and report failures as archive statuses;
 * replaceRecords() also syncs the target folder, while after move() that is left to the caller.
 */
#include "core/isam/ArchiveFiles.h"

#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/SqliteConnection.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace archive_files {

const char* const DefinitionExt = ".ISM";
const char* const DataExt = ".ISD";
const char* const LockExt = ".ISF";

QString canonicalName(const QString& name)
{
    // With no separator both searches give -1, so the whole name is folded; otherwise the folder
    // keeps its case, and data/Clienti becomes data/CLIENTI.
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.left(slash + 1) + name.mid(slash + 1).toUpper();
}

QString filePath(const QString& name, const char* ext)
{
    return canonicalName(name) + QLatin1String(ext);
}

bool exists(const QString& name)
{
    return own_files::leadsSomewhere(filePath(name, DefinitionExt)) && own_files::leadsSomewhere(filePath(name, DataExt))
        && own_files::leadsSomewhere(filePath(name, LockExt));
}

bool dataExists(const QString& name)
{
    return own_files::leadsSomewhere(filePath(name, DataExt));
}

std::optional<Definition> readDefinition(const QString& name)
{
    // Never kept waiting by a pipe at the name.
    QFile file;
    if (!own_files::openForReading(file, filePath(name, DefinitionExt)))
        return std::nullopt;
    Definition def;
    bool haveKey = false, haveSpec = false;
    // The two entries may come in either order and other lines are skipped; when one is repeated,
    // the last counts.
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("key="))) {
            def.keyLength = line.mid(4).toInt(&haveKey);
        } else if (line.startsWith(QLatin1String("spec="))) {
            def.fieldSpec = line.mid(5);
            haveSpec = !def.fieldSpec.isEmpty();
        }
    }
    if (!haveKey || !haveSpec || def.keyLength <= 0)
        return std::nullopt;
    return def;
}

bool writeDefinition(const QString& name, const Definition& definition)
{
    const QByteArray text = "key=" + QByteArray::number(definition.keyLength) + "\nspec=" + definition.fieldSpec.toUtf8() + "\n";
    return own_files::replaceWhole(filePath(name, DefinitionExt), text);
}

namespace {

std::int16_t syncFile(const QString& path)
{
    const int fd = own_files::openForReading(path);
    if (fd < 0)
        return ArchiveStatus::OfErrno(errno);
    const int rc = ::fsync(fd);
    // Kept before close(), which may overwrite errno.
    const int err = errno;
    ::close(fd);
    return rc == 0 ? ArchiveStatus::Ok : ArchiveStatus::OfErrno(err);
}

} // namespace

std::int16_t move(const QString& from, const QString& to)
{
    if (dataExists(to))
        return ArchiveStatus::KeyExists;
    // The records file goes last, since dataExists() judges by it alone. Each file is synced under
    // its old name, so that a crash after the rename does not leave the new name on unwritten
    // content.
    for (const char* ext : {DefinitionExt, LockExt, DataExt}) {
        const QString source = filePath(from, ext);
        if (const std::int16_t status = syncFile(source))
            return status;
        if (!own_files::moveFile(source, filePath(to, ext)))
            return ArchiveStatus::OfErrno(errno);
    }
    return ArchiveStatus::Ok;
}

std::int16_t replaceRecords(const QString& from, const QString& to)
{
    const auto incoming = readDefinition(from);
    const auto present = readDefinition(to);
    // Key length and field spec must both agree, because the definition already at `to` stays in
    // use. A missing or unreadable one there is no conflict: it is written from the incoming one
    // before the records arrive.
    if (!incoming || (present && (present->keyLength != incoming->keyLength || present->fieldSpec != incoming->fieldSpec)))
        return ArchiveStatus::IoError;
    if (!present && !writeDefinition(to, *incoming))
        return ArchiveStatus::OfErrno(errno);
    const QString source = filePath(from, DataExt);
    if (const std::int16_t status = syncFile(source))
        return status;
    if (!own_files::moveFile(source, filePath(to, DataExt)))
        return ArchiveStatus::OfErrno(errno);
    // The records are in place by now, so a failed removal of these remains is not reported.
    own_files::removeFile(filePath(from, DefinitionExt));
    own_files::removeFile(filePath(from, LockExt));
    return syncFolderOf(to);
}

std::int16_t syncFolderOf(const QString& name)
{
    return sqlite_connection::syncFolderOf(filePath(name, DataExt));
}

} // namespace archive_files
