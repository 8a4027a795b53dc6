#include "support/TempDataDir.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder in memory where there is one: every archive write waits for the disk, which tells a
// test nothing and would make the suite slow on a busy disk.
QString dataDirTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/zelpa-test-XXXXXX");
}

} // namespace

TempDataDir::TempDataDir()
    : m_dir(dataDirTemplate()), m_previous(DataPath), m_previousProgramFolder(SetProgramFolder(path()))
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
