/*
 * Finds an archive's leftover part files by name in the folder of its records file, and leaves the
 * records file itself in place.
 */
#include "core/archives/UnfinishedCreation.h"

#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

void RemoveUnfinishedCreation(const QString& name)
{
    const QFileInfo records(archive_files::filePath(name, archive_files::DataExt));
    // The name is escaped so that its dots match only dots, and both ends are anchored:
    // N.ISD.412.part and N.ISD.412.part-journal match, N.ISD does not.
    const QRegularExpression part(QStringLiteral("^") + QRegularExpression::escape(records.fileName())
                                  + QStringLiteral("\\.[0-9]+\\.part(-journal)?$"));
    const QDir folder = records.absoluteDir();
    // Listed through the folder held, as the parts are removed.
    for (const QString& found : own_files::namesIn(folder.path())) {
        if (part.match(found).hasMatch())
            own_files::removeFile(folder.filePath(found));
    }
}
