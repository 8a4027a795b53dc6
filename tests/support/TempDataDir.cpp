#include "support/TempDataDir.h"

#include "core/RunValues.h"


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
    return QStringLiteral(ZELPA_TOOLS_DIR);
}
