/*
 * Reads the first line of a file and cuts its first field out of it.
 */
#include "shell/FirstField.h"

#include "core/files/OwnFiles.h"

#include <QFile>

std::optional<QString> ReadFirstField(const QString& path)
{
    // Never kept waiting by a pipe at the name.
    QFile file;
    if (!own_files::openForReading(file, path))
        return std::nullopt;
    return ReadFirstField(file);
}

std::optional<QString> ReadFirstField(QFile& file)
{
    // An empty file is no error: it gives an empty field, not nullopt.
    const QByteArray line = file.readLine();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return FirstFieldOf(QString::fromUtf8(line));
}

QString FirstFieldOf(const QString& line)
{
    QString text = line;
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    text = text.trimmed();
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        // For "a,b",c the field is a,b since the quotes win over the comma; without a closing
        // quote the rest of the line is taken.
        return close < 0 ? text.mid(1) : text.mid(1, close - 1);
    }
    const qsizetype comma = text.indexOf(u',');
    return (comma < 0 ? text : text.left(comma)).trimmed();
}
