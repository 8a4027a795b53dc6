#include "core/files/WholeFile.h"

#include <QSaveFile>

bool ReplaceFileWhole(const QString& path, const QByteArray& content)
{
    // Unbuffered, so that a write the disk refuses fails here: a buffered write failing only when
    // flushed at commit would still let the short file replace the old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}
