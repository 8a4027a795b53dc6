#include "core/archives/ArchivesNotWritable.h"
#include "core/files/OwnFiles.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Whether this account may write `path`, as the system decides for this process's ids.
bool writable(const QString& path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

ArchivesNotWritable FindArchivesNotWritable(const QString& companyCode, const QString& year)
{
    ArchivesNotWritable found;
    if (DataPath.isEmpty())
        return found;
    found.readOnlyDisk = OnReadOnlyDisk(DataPath);
    found.folderRefused = !found.readOnlyDisk && !writable(DataPath);
    int archivesFound = 0, archivesRefused = 0;
    for (const CataloguedArchive& entry : ArchiveCatalogue()) {
        const QString name = ArchiveFullName(entry.archive, companyCode, year);
        const QString records = archive_files::filePath(name, archive_files::DataExt);
        if (!own_files::leadsSomewhere(records))
            continue;
        ++archivesFound;
        const QString locks = archive_files::filePath(name, archive_files::LockExt);
        if (writable(records) && (!own_files::leadsSomewhere(locks) || writable(locks)))
            continue;
        ++archivesRefused;
        const QString reported = ArchiveNumberName(entry.archive.Number);
        found.archives << (reported.isEmpty() ? QFileInfo(records).fileName() : reported);
    }
    found.archives.removeDuplicates();
    found.everyArchive = archivesFound > 0 && archivesRefused == archivesFound;
    return found;
}
