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
    const QRegularExpression part(QStringLiteral("^") + QRegularExpression::escape(records.fileName())
                                  + QStringLiteral("\\.[0-9]+\\.part(-journal)?$"));
    const QDir folder = records.absoluteDir();
    const QStringList names = folder.entryList({records.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::CaseSensitive);
    for (const QString& found : names) {
        if (part.match(found).hasMatch())
            own_files::removeFile(folder.filePath(found));
    }
}
