/*
 * Create, open, fill, close, move and sync run in that order, each only while the status is still
 * 0, except the close, which follows every successful open. Clearing the folder at the end happens
 * in either case.
 */
#include "core/archives/ArchiveBuiltAside.h"

#include "core/RunValues.h"
#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"

#include <QFileInfo>

std::int16_t CreateArchiveBuiltAside(const QString& name, const ArchiveDefinition& archive,
                                     const std::function<std::int16_t(ArchiveHandle)>& fill)
{
    const QString folder = DataPath + QStringLiteral("installazione/");
    const QString aside = folder + QFileInfo(name).fileName();
    // What lies there was left by a copy that died building an archive.
    own_files::removeAll(folder);
    own_files::makeFolder(folder);
    std::int16_t status = CreateArchive(aside, archive);
    if (status == ArchiveStatus::Ok) {
        ArchiveHandle handle = 0;
        status = VmxOpen(aside, 0, 3, handle);
        if (status == ArchiveStatus::Ok) {
            status = fill(handle);
            // The handle is closed even after a failed fill; the close's status counts only when
            // the fill gave 0, so the first failure is the one returned.
            const std::int16_t closed = VmxClose(handle);
            if (status == ArchiveStatus::Ok)
                status = closed;
        }
    }
    if (status == ArchiveStatus::Ok)
        status = archive_files::move(aside, name);
    if (status == ArchiveStatus::Ok)
        status = archive_files::syncFolderOf(name);
    VmxKill(aside);
    held_looks::removeEmptyFolder(folder);
    return status;
}
