// Saves killed midway, at each new file or folder they make on the way: what a save leaves beside
// the name it writes (its private folder, a backup's copies of all the books) is gone after the
// next start of the same user, wherever the user chose to write; a save still under way keeps its
// own and ends whole; nothing that only looks like a save's leftover is removed.
#include "BackupFixture.h"

#include "core/ProgramFiles.h"
#include "core/files/OwnFiles.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "maintenance/BackupSet.h"
#include "maintenance/BackupZip.h"
#include "maintenance/RestoreBackup.h"
#include "shell/DataDirectory.h"
#include "shell/Startup.h"
#include "support/FileCreationHook.h"
#include "support/OfficeAccounts.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <sys/stat.h>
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
        restored = out.path() + QStringLiteral("/ripristino");
        ASSERT_TRUE(QDir().mkpath(chosen));
        ASSERT_TRUE(QDir().mkpath(restored));
        ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("Temp")));
        ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}),
                                 out.path() + QStringLiteral("/copia.zip"), DataPath + QStringLiteral("Temp")),
                  backup_zip::Done);
        saves = {
            {"a workbook saved to a folder of the user's",
             [this] {
                 sheet::SheetModel sheet;
                 sheet.setCellText(1, 1, QStringLiteral("Cassa"));
                 return sheet::saveWorkbook(sheet, chosen + QStringLiteral("/conti.xlsx"), own_files::Reached::AsNamed);
             }},
            {"a whole file replaced in the data directory",
             [] { return own_files::replaceWhole(DataPath + QStringLiteral("2011ABBK.DAT"), "02/02/2011\r\n"); }},
            {"\"rr\" replaced in the configuration folder, through its descriptor", [] { return SaveRr(QStringLiteral("/srv/conti/")); }},
            {"a backup",
             [this] {
                 return WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}),
                                       out.path() + QStringLiteral("/base2.zip"), DataPath + QStringLiteral("Temp"))
                     == backup_zip::Done;
             }},
            {"a restore into a folder of the user's",
             [this] {
                 return RestoreBackup({out.path() + QStringLiteral("/copia.zip"), DataPath, restored, true}) == RestoreResult::Done;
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
        for (const QString& folder : {chosen, restored, out.path(), DataPath, DataPath + QStringLiteral("Temp"), ConfigFolderPath()}) {
            for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                if (name.startsWith(u'.') || name.startsWith(QLatin1String("backup-")) || name.endsWith(QLatin1String(".tmp")))
                    found << folder + u'/' + name;
            }
        }
        return found;
    }

    // The notes of the user's scratch folders.
    static QStringList notes()
    {
        return QDir(ConfigFilePath(QStringLiteral("in-scrittura"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir out{TestFolderTemplate()};
    QString chosen;
    QString restored;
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
// starts: the start leaves alone what the save under way made so far, its notes included, from
// before its scratch folder is made until it is gone. Let go on, the save ends whole and leaves
// nothing; killed there instead, what it left is gone after the next start.
TEST_F(KilledSaves, ASaveUnderWayKeepsItsOwnFolder)
{
    for (const Save& save : saves) {
        SCOPED_TRACE(save.what);
        const QStringList before = leftovers();
        bool through = false;
        for (int at = 1; at < 400 && !through; ++at) {
            for (const int then : {SIGCONT, SIGKILL}) {
                const pid_t child = startSave(save, at, SIGSTOP);
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
                through = !WIFSTOPPED(status);
                if (through) {
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "through at " << at;
                    break;
                }
                const QStringList underWay = leftovers();
                const QStringList noted = notes();
                startup::ClearLeftovers();
                EXPECT_EQ(leftovers(), underWay) << "held at " << at;
                EXPECT_EQ(notes(), noted) << "held at " << at;
                ::kill(child, then);
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                if (then == SIGKILL)
                    startup::ClearLeftovers();
                else
                    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "held at " << at;
                EXPECT_EQ(leftovers(), before) << (then == SIGKILL ? "killed" : "held") << " at " << at;
                EXPECT_EQ(notes(), QStringList()) << (then == SIGKILL ? "killed" : "held") << " at " << at;
            }
        }
        EXPECT_TRUE(through);
    }
}

// A scratch folder of the user's, "lavori/.conti.xlsx-abcdef" made as a save makes one, and notes
// of it in every layout but the ones a save writes: none is acted on, and each goes once no save
// holds it, but a file that does not begin as a note of any version of the program does (a file of
// the user's put there is none of the program's to remove). The note a save writes once its folder
// is made removes it; the note written before, only when the folder is still empty.
TEST_F(KilledSaves, ANoteIsActedOnOnlyInItsExactLayout)
{
    const QString folder = chosen + QStringLiteral("/.conti.xlsx-abcdef");
    const QByteArray parent = QFile::encodeName(QDir(chosen).canonicalPath());
    const auto made = [&](mode_t mode, bool filled) {
        EXPECT_TRUE(QDir().mkpath(filled ? folder + QStringLiteral("/dentro") : folder));
        EXPECT_EQ(::chmod(QFile::encodeName(folder).constData(), mode), 0);
        struct stat st = {};
        EXPECT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
        return st;
    };
    const auto numbers = [](const struct stat& st) {
        return QByteArray::number(qulonglong(st.st_dev)) + '\n' + QByteArray::number(qulonglong(st.st_ino)) + '\n';
    };
    const QByteArray heading = "cartella di lavoro 1\n";
    const QByteArray named = parent.toHex() + '\n' + QByteArray(".conti.xlsx-abcdef").toHex() + '\n';
    const struct {
        const char* what;
        mode_t mode;
        std::function<QByteArray(const struct stat&)> note;
        bool removed;
        bool filled = true;
        bool dropped = true;
    } cases[] = {
        {"as a save writes it", 0700, [&](const struct stat& st) { return heading + named + numbers(st); }, true},
        {"before its folder is made, the folder empty", 0700, [&](const struct stat&) { return heading + named + "-\n-\n"; }, true, false},
        {"before its folder is made, the folder holding a folder", 0700, [&](const struct stat&) { return heading + named + "-\n-\n"; }, false},
        {"with one number unknown", 0700, [&](const struct stat& st) { return heading + named + "-\n" + numbers(st).split('\n')[1] + '\n'; }, false, false},
        {"of an earlier layout", 0700, [&](const struct stat&) { return "host\n" + parent + "\n.conti.xlsx-abcdef\n"; }, false},
        {"without its heading", 0700, [&](const struct stat& st) { return named + numbers(st); }, false, true, false},
        {"without its last new line", 0700, [&](const struct stat& st) { return heading + named + numbers(st).chopped(1); }, false},
        {"with a line more", 0700, [&](const struct stat& st) { return heading + named + numbers(st) + "\n"; }, false},
        {"in capital hex", 0700, [&](const struct stat& st) { return heading + named.toUpper() + numbers(st); }, false},
        {"with a signed number", 0700, [&](const struct stat& st) { return heading + named + '+' + numbers(st); }, false},
        {"naming the folder by a path", 0700,
         [&](const struct stat& st) { return heading + QByteArray("/").toHex() + '\n' + QFile::encodeName(folder.mid(1)).toHex() + '\n' + numbers(st); },
         false},
        {"naming a relative folder", 0700,
         [&](const struct stat& st) { return heading + parent.mid(1).toHex() + '\n' + QByteArray(".conti.xlsx-abcdef").toHex() + '\n' + numbers(st); },
         false},
        {"of another folder", 0700, [&](const struct stat& st) { return heading + named + numbers(st).replace('\n', "1\n"); }, false},
        {"of a folder open to others", 0755, [&](const struct stat& st) { return heading + named + numbers(st); }, false},
        {"of a folder set-group-id, as a folder an office shares makes it", 02700,
         [&](const struct stat& st) { return heading + named + numbers(st); }, true},
        {"of a folder set-group-id and open to its group", 02750, [&](const struct stat& st) { return heading + named + numbers(st); }, false},
        {"of a folder set-user-id", 04700, [&](const struct stat& st) { return heading + named + numbers(st); }, false},
        {"of a sticky folder", 01700, [&](const struct stat& st) { return heading + named + numbers(st); }, false},
    };
    // The notes folder and the note as the program makes them, the user's alone whatever the umask.
    const QString list = ConfigFilePath(QStringLiteral("in-scrittura"));
    ASSERT_TRUE(QDir().mkpath(list));
    ASSERT_EQ(::chmod(QFile::encodeName(list).constData(), 0700), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const struct stat st = made(c.mode, c.filled);
        QFile note(list + QStringLiteral("/nota"));
        ASSERT_TRUE(note.open(QIODevice::WriteOnly | QIODevice::Truncate));
        note.write(c.note(st));
        note.close();
        ASSERT_EQ(::chmod(QFile::encodeName(note.fileName()).constData(), 0600), 0);
        startup::ClearLeftovers();
        EXPECT_EQ(QFileInfo::exists(folder), !c.removed);
        EXPECT_EQ(notes(), c.dropped ? QStringList() : QStringList{QStringLiteral("nota")});
    }
}

// A save killed in a folder whose name holds a new line leaves a note naming that folder, and no
// other: the next start removes what the save left there, and not a folder "b" in a folder "a".
TEST_F(KilledSaves, ANoteNamesItsFolderWhateverItsPath)
{
    const QString a = out.path() + QStringLiteral("/a");
    ASSERT_TRUE(QDir().mkpath(a + QStringLiteral("/b")));
    writeFile(a + QStringLiteral("/b/da-tenere.txt"), "x");
    const QString odd = out.path() + QStringLiteral("/a\nb");
    ASSERT_TRUE(QDir().mkpath(odd));
    const pid_t child = ::fork();
    if (child == 0) {
        auto* left = new own_files::PrivateFolder(odd, QStringLiteral(".x-"));
        ::_exit(left->isValid() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(QDir(odd).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
    startup::ClearLeftovers();
    EXPECT_TRUE(QFile::exists(a + QStringLiteral("/b/da-tenere.txt")));
    EXPECT_EQ(QDir(odd).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

// A save of the first account's, killed in the folder the office shares, left its private folder.
// The second account renames that folder away and a folder of the first account's own to its name
// (a folder the group can write lets it): the first account's next start removes nothing of it.
TEST_F(KilledSaves, TheNextStartRemovesOnlyTheFolderItsNoteNamed)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString office = out.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const QString own = office + QStringLiteral("/Progetti");
    for (const mode_t mode : {mode_t(0755), mode_t(0700)}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(RunAsAccount(FirstAccount, out.path(), [&] {
            if (::mkdir(QFile::encodeName(own).constData(), mode) != 0)
                return false;
            QFile kept(own + QStringLiteral("/bilancio.txt"));
            if (!kept.open(QIODevice::WriteOnly) || kept.write("da tenere\n") != 10)
                return false;
            kept.close();
            auto* left = new own_files::PrivateFolder(office, QStringLiteral(".conti.xlsx-"));
            ::_exit(left->isValid() ? 0 : 1);  // killed: nothing removed
        }));
        const QStringList scratch = QDir(office).entryList({QStringLiteral(".conti.xlsx-*")}, QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(scratch.size(), 1);
        const QString noted = office + u'/' + scratch.first();
        ASSERT_TRUE(RunAsAccount(SecondAccount, out.path(), [&] {
            return ::rename(QFile::encodeName(noted).constData(), QFile::encodeName(office + QStringLiteral("/preso")).constData()) == 0
                && ::rename(QFile::encodeName(own).constData(), QFile::encodeName(noted).constData()) == 0;
        }));
        ASSERT_TRUE(RunAsAccount(FirstAccount, out.path(), [] {
            startup::ClearLeftovers();
            return true;
        }));
        EXPECT_TRUE(QFile::exists(noted + QStringLiteral("/bilancio.txt")));
        ASSERT_TRUE(QDir(noted).removeRecursively());
        ASSERT_TRUE(QDir(office + QStringLiteral("/preso")).removeRecursively());
    }
}

// In a folder an office's accounts share (2775), every folder made there is set-group-id, a save's
// private folder too: a workbook save and a backup of an account, killed at each new name they make
// there, leave nothing once that account's next start has run.
TEST_F(KilledSaves, WhatASaveKilledInTheOfficesFolderLeftIsGoneAtTheNextStart)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    const QString office = out.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    const Save inTheOffice[] = {
        {"a workbook",
         [&] {
             sheet::SheetModel sheet;
             sheet.setCellText(1, 1, QStringLiteral("Cassa"));
             return sheet::saveWorkbook(sheet, office + QStringLiteral("/conti.xlsx"), own_files::Reached::AsNamed);
         }},
        {"a backup",
         [&] {
             return WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}),
                                   office + QStringLiteral("/copia.zip"), office)
                 == backup_zip::Done;
         }},
    };
    const auto leftovers = [&] {
        return QDir(office).entryList({QStringLiteral(".*"), QStringLiteral("backup-*")},
                                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    };
    for (const Save& save : inTheOffice) {
        SCOPED_TRACE(save.what);
        const Save asTheAccount{save.what, [&] { return BecomeAccount(FirstAccount, out.path()) && save.run(); }};
        int at = 1;
        for (; at < 400; ++at) {
            int status = 0;
            ASSERT_GT(::waitpid(startSave(asTheAccount, at, SIGKILL), &status, 0), 0);
            if (!WIFSIGNALED(status)) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ended otherwise at " << at;
                break;
            }
        }
        EXPECT_GT(at, 3) << "killed on the way at least once";
    }
    const QStringList left = leftovers();
    ASSERT_FALSE(left.isEmpty()) << "the kills left something";
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(office + u'/' + left.first()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 02700u);
    ASSERT_TRUE(RunAsAccount(FirstAccount, out.path(), [] {
        startup::ClearLeftovers();
        return true;
    }));
    EXPECT_EQ(leftovers(), QStringList());
}

} // namespace
