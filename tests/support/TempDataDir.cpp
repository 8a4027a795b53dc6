/*
 * Saves DataPath and the two XDG variables, points them into a fresh temporary folder and puts
 * them back on destruction. These are settings of the whole process, so objects that overlap must
 * be destroyed in reverse order of creation. Otherwise an older value comes back too early.
 */
#include "support/TempDataDir.h"

#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/files/UserFolderLook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TestFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString parent = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return parent + QStringLiteral("/zelpa-test-XXXXXX");
}

// The members initialise in their declared order: m_path and m_configPath come last because they
// are looked up once both variables point into the folder.
TempDataDir::TempDataDir()
    : m_dir(TestFolderTemplate()), m_previous(DataPath),
      m_dataHome(point("XDG_DATA_HOME", m_dir.path() + QStringLiteral("/data"))),
      m_configHome(point("XDG_CONFIG_HOME", m_dir.path() + QStringLiteral("/config"))), m_path(DefaultDataFolder()),
      m_configPath(ConfigFolderNow()->path())
{
    // The folders above the data directory stay open to other users, as a home folder is, for
    // tests that read the data as another user.
    QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther | QFile::ExeOther
                                            | QFile::ReadGroup | QFile::ExeGroup);
    QDir().mkpath(m_path);
    DataPath = m_path;
}

TempDataDir::~TempDataDir()
{
    DataPath = m_previous;
    restore(m_dataHome);
    restore(m_configHome);
}

TempDataDir::SavedVariable TempDataDir::point(const char* name, const QString& folder)
{
    SavedVariable saved{name, qEnvironmentVariableIsSet(name), qgetenv(name)};
    qputenv(name, folder.toUtf8());
    return saved;
}

void TempDataDir::restore(const SavedVariable& variable)
{
    // A variable that was unset is removed again, not left behind as an empty one.
    if (variable.set)
        qputenv(variable.name, variable.value);
    else
        qunsetenv(variable.name);
}

QString toolsDir()
{
    return QStringLiteral(ZELPA_TOOLS_DIR);
}
