// The user's data folder on a disk that takes no writes: the start neither works there nor fails
// later with an archive error, but says at once which folder cannot be made there, and why.
#include "core/ProgramFiles.h"
#include "core/files/DataFolderLeftAlone.h"
#include "core/files/UserFolderLook.h"
#include "support/ProgramCopies.h"
#include "support/ReadOnlyDisk.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(DataFolderOnAReadOnlyDisk, TheStartSaysWhichFolderCannotBeMadeThere)
{
    TempDataDir user;
    QTemporaryDir disk(TestFolderTemplate());
    if (!CopyEndedWell(StartCopy([&] { return MountReadOnlyDisk(disk.path()); })))
        GTEST_SKIP() << "needs a disk of its own mounted read-only, which the system does not let this test mount";
    const QString shown = QDir::toNativeSeparators(disk.path());
    const struct {
        const char* what;
        const char* home;  // $XDG_DATA_HOME below the disk
        QString told;
    } cases[] = {
        {"the folders above the data folder missing", "/.local/share",
         QStringLiteral("Il programma non può essere avviato: la cartella %1/.local/share, che contiene la cartella dei dati "
                        "%1/.local/share/Zelpa6-Vestoria, non può essere aperta né creata perché il disco è in sola lettura.")
             .arg(shown)},
        {"the data folder missing", "",
         QStringLiteral("Il programma non può essere avviato: la cartella dei dati %1/Zelpa6-Vestoria non può essere creata perché il disco "
                        "è in sola lettura.")
             .arg(shown)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(CopyEndedWell(StartCopy([&] {
            if (!MountReadOnlyDisk(disk.path()))
                return false;
            qputenv("XDG_DATA_HOME", QFile::encodeName(disk.path() + QLatin1String(c.home)));
            const QStringList told = DataFolderRefusedTexts(*LookAtDataFolder());
            std::fprintf(stderr, "told: %s\n", qPrintable(told.join(u'|')));
            return told == QStringList{c.told};
        })));
    }
}

} // namespace
