// Saves killed midway, at each new file or folder they make on the way: what a save leaves beside
// the name it writes (its private folder, a backup's copies of all the books) is gone after the
// next start of the same user, wherever the user chose to write; a save still under way keeps its
// own and ends whole; nothing that only looks like a save's leftover is removed.
#include "BackupFixture.h"

#include "core/files/OwnFiles.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupZip.h"
#include "shell/Startup.h"
#include "support/FileCreationHook.h"

#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Save {
    const char* what;
    std::function<bool()> run;
};

// The process ends itself (SIGKILL), or stops (SIGSTOP), at the creation of a name counted down to 0.
int creationsLeft = 0;
int signalThen = SIGKILL;

void countCreation(void*)
{
    if (--creationsLeft == 0)
        ::raise(signalThen);
}

class KilledSaves : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        chosen = out.path() + QStringLiteral("/lavori");
        ASSERT_TRUE(QDir().mkpath(chosen));
        ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("Temp")));
        saves = {
            {"a workbook saved to a folder of the user's",
             [this] {
                 sheet::SheetModel sheet;
                 sheet.setCellText(1, 1, QStringLiteral("Cassa"));
                 return sheet::saveWorkbook(sheet, chosen + QStringLiteral("/conti.xlsx"), own_files::Reached::AsNamed);
             }},
            {"a whole file replaced in the data directory",
             [] { return own_files::replaceWhole(DataPath + QStringLiteral("2011ABBK.DAT"), "02/02/2011\r\n"); }},
            {"a backup",
             [this] {
                 return WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}),
                                       out.path() + QStringLiteral("/base2.zip"), DataPath + QStringLiteral("Temp"))
                     == backup_zip::Done;
             }},
        };
    }

    // Runs `save` in a child process, a copy of the program, that gets `signal` at its `at`-th
    // creation of a name; its pid.
    static pid_t startSave(const Save& save, int at, int signal)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            creationsLeft = at;
            signalThen = signal;
            SetFileCreationHook(countCreation, nullptr);
            const bool saved = save.run();
            SetFileCreationHook(nullptr, nullptr);
            ::_exit(saved ? 0 : 1);
        }
        return child;
    }

    // The names a save may leave in the folders it writes, but the files it writes and what the
    // data directory holds anyway.
    QStringList leftovers() const
    {
        QStringList found;
        for (const QString& folder : {chosen, out.path(), DataPath, DataPath + QStringLiteral("Temp")}) {
            for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                if (name.startsWith(u'.') || name.startsWith(QLatin1String("backup-")) || name.endsWith(QLatin1String(".tmp")))
                    found << folder + u'/' + name;
            }
        }
        return found;
    }

    QTemporaryDir out{TestFolderTemplate()};
    QString chosen;
    std::vector<Save> saves;
};

// Each save killed at its first, second... new name until one gets through: what they left is
// gone once the program starts again, and a folder of the user's that merely looks like one stays.
TEST_F(KilledSaves, WhatAKilledSaveLeftIsGoneAtTheNextStart)
{
    const QString lookalike = chosen + QStringLiteral("/.conti.xlsx-abcdef");
    ASSERT_TRUE(QDir().mkpath(lookalike));
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        int at = 1;
        for (; at < 400; ++at) {
            int status = 0;
            ASSERT_EQ(::waitpid(startSave(save, at, SIGKILL), &status, 0) > 0, true);
            if (!WIFSIGNALED(status)) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended otherwise at " << at;
                break;
            }
        }
        EXPECT_GT(at, 2) << "killed on the way at least once";
    }
    EXPECT_GT(leftovers().size(), 1) << "the kills left something";
    startup::ClearLeftovers();
    EXPECT_EQ(leftovers().join(u'\n').toStdString(), lookalike.toStdString());
}

// A copy whose save is held at each new name it makes, in turn, while another copy of the same user
// starts: the start leaves alone the scratch of a save under way (only one just made and not yet
// taken may go, which the save then makes again), and every save ends whole and leaves nothing.
TEST_F(KilledSaves, ASaveUnderWayKeepsItsOwnFolder)
{
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        const QStringList before = leftovers();
        int kept = 0;
        bool through = false;
        for (int at = 1; at < 400 && !through; ++at) {
            const pid_t child = startSave(save, at, SIGSTOP);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
            through = !WIFSTOPPED(status);
            const QStringList underWay = leftovers();
            if (!through) {
                startup::ClearLeftovers();
                kept += underWay != before && leftovers() == underWay;
                ::kill(child, SIGCONT);
                ASSERT_EQ(::waitpid(child, &status, 0), child);
            }
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "held at " << at;
            EXPECT_EQ(leftovers(), before) << "held at " << at;
        }
        EXPECT_GE(kept, 1);
    }
}

} // namespace
