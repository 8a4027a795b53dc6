#include "support/TempDataDir.h"

#include "core/RunValues.h"

#include <QCoreApplication>

TempDataDir::TempDataDir() : m_previous(DataPath)
{
    DataPath = path();
}

TempDataDir::~TempDataDir()
{
    DataPath = m_previous;
}

QString TempDataDir::path() const
{
    return m_dir.path() + u'/';
}

QString toolsDir()
{
    const QByteArray dir = qgetenv("ZELPA_TOOLS_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(dir);
}
