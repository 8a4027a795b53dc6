#include "support/TempDataDir.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"

TempDataDir::TempDataDir() : m_previous(DataPath), m_previousProgramFolder(SetProgramFolder(path()))
{
    DataPath = path();
}

TempDataDir::~TempDataDir()
{
    DataPath = m_previous;
    SetProgramFolder(m_previousProgramFolder);
}

QString TempDataDir::path() const
{
    return m_dir.path() + u'/';
}

QString toolsDir()
{
    return QStringLiteral(ZELPA_TOOLS_DIR);
}
