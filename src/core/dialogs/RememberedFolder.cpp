/*
 * Holds one folder in memory, replaced by each non-empty choice; until the first one, every call
 * looks the fallback up afresh.
 */
#include "core/dialogs/RememberedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RememberedFolder::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void RememberedFolder::remember(const QString& chosenPath)
{
    // An empty path keeps the folder remembered before.
    if (!chosenPath.isEmpty())
        m_folder = QFileInfo(chosenPath).absolutePath();
}
