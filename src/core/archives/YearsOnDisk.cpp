#include "core/archives/YearsOnDisk.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"

#include <QFileInfo>
#include <QRegularExpression>

QStringList YearsOnDisk(const ArchiveDefinition& archive, const QString& code)
{
    // The file name the archive layer gives the archive of a year, the year left as four digits.
    const QString marker = QStringLiteral("0000");
    const QString name = QFileInfo(archive_files::filePath(ArchiveFullName(archive, code, marker), archive_files::DataExt)).fileName();
    const qsizetype at = name.indexOf(marker);
    const QRegularExpression yearFile(QStringLiteral("^") + QRegularExpression::escape(name.left(at)) + QStringLiteral("([0-9]{4})")
                                      + QRegularExpression::escape(name.mid(at + marker.size())) + u'$');
    QStringList years;
    // Read from the data folder held (see own_files::holdDataFolder).
    QStringList names = own_files::plainFilesIn(DataPath);
    names.sort();
    for (const QString& found : std::as_const(names)) {
        const QRegularExpressionMatch m = yearFile.match(found);
        if (m.hasMatch())
            years.append(m.captured(1));
    }
    return years;
}
