/*
 * Checks the disk first, then the data directory, then the records and lock file of each
 * catalogued archive for the given company and year. Refusals gather in one result, which stays
 * blank while no data directory is set.
 */
#include "core/archives/ArchivesNotWritable.h"
#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"

#include <QFileInfo>

ArchivesNotWritable FindArchivesNotWritable(const QString& companyCode, const QString& year)
{
    ArchivesNotWritable found;
    if (DataPath.isEmpty())
        return found;
    found.readOnlyDisk = held_looks::onReadOnlyDisk(DataPath);
    // Asked only of a writable disk, so the two flags never stand together.
    found.folderRefused = !found.readOnlyDisk && !held_looks::mayWriteFolder(DataPath);
    int archivesFound = 0, archivesRefused = 0;
    for (const CataloguedArchive& entry : ArchiveCatalogue()) {
        const QString name = ArchiveFullName(entry.archive, companyCode, year);
        const QString records = archive_files::filePath(name, archive_files::DataExt);
        if (!own_files::leadsSomewhere(records))
            continue;
        ++archivesFound;
        const QString locks = archive_files::filePath(name, archive_files::LockExt);
        // A lock file that does not exist yet does not count against the archive.
        if (held_looks::mayWrite(records) && (!own_files::leadsSomewhere(locks) || held_looks::mayWrite(locks)))
            continue;
        ++archivesRefused;
        const QString reported = ArchiveNumberName(entry.archive.Number);
        found.archives << (reported.isEmpty() ? QFileInfo(records).fileName() : reported);
    }
    found.archives.removeDuplicates();
    // Counts decide, not the list, which loses repeated names; with no archive found, 0 == 0 alone
    // would claim that all are refused.
    found.everyArchive = archivesFound > 0 && archivesRefused == archivesFound;
    return found;
}
