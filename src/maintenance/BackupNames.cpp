/*
 * Checks and cleans backup names with one shared character test, so a name from
 * WithoutRefusedCharacters passes BackupNameAllowed; an empty name passes too, and cleaning can
 * leave one.
 */
#include "maintenance/BackupNames.h"

namespace {

bool refused(QChar c)
{
    return c.category() == QChar::Other_Control || QStringLiteral(".\"*?<>/|\\").contains(c);
}

} // namespace

bool BackupNameAllowed(const QString& name)
{
    return std::none_of(name.begin(), name.end(), refused);
}

QString WithoutRefusedCharacters(const QString& text)
{
    QString kept;
    for (QChar c : text)
        if (!refused(c))
            kept += c;
    return kept;
}

QByteArray BackupDateLine(const QString& date)
{
    return date.toUtf8() + "\r\n";
}
