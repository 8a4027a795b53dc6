// Restoring a backup: every file of it put back, or nothing changed at all.
#include "BackupFixture.h"

#include "core/archives/FileSwap.h"
#include "core/archives/ProgramArchives.h"
#include "maintenance/BackupZip.h"
#include "maintenance/RestoreBackup.h"

#include <zip.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// While above 0, the count of renames left before this process is killed (kill -9) at the next.
int renamesBeforeKill = 0;

} // namespace

// The program's own calls to rename() come here, ahead of the C library's: a copy killed at any
// rename of its restore, as a kill -9 or a power cut at that moment would.
extern "C" int rename(const char* from, const char* to) noexcept
{
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0)
        ::raise(SIGKILL);
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

class Restore : public BackupFixture {
protected:
    void SetUp() override
    {
        BackupFixture::SetUp();
        ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}),
                                 backup(), DataPath + QStringLiteral("Temp")),
                  backup_zip::Done);
        backedUp = contents(DataPath);
        // The books move on after the backup.
        ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00102"), QStringLiteral("s"), QStringLiteral("00001"),
                                              QStringLiteral("00010"), 0, 9, 0));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 9));
        writeFile(DataPath + QStringLiteral("2011ABBK.DAT"), "03/04/2011\r\n");
        company.reset();  // nothing open while files are replaced
        later = contents(DataPath);
        ASSERT_NE(later, backedUp);
    }

    QString backup() const { return out.path() + QStringLiteral("/b.zip"); }

    // Writes a zip of the given entries and contents.
    QString hostileZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries, bool link = false)
    {
        const QString path = out.path() + QStringLiteral("/hostile%1.zip").arg(++made);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, content] : entries) {
            zip_source_t* source = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
            const zip_int64_t at = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
            if (link)
                zip_file_set_external_attributes(zip, zip_uint64_t(at), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
        }
        zip_close(zip);
        return path;
    }

    QByteArray ours(const char* file) const { return (BackupEntryName(DataPath) + u'/' + QLatin1String(file)).toUtf8(); }

    QTemporaryDir out;
    QMap<QString, QStringList> backedUp, later;
    int made = 0;
};

TEST_F(Restore, PutsBackEveryFileOfTheBackup)
{
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Done);
    QMap<QString, QStringList> now = contents(DataPath);
    // The safety copy of the company list stays beside it.
    for (const char* ext : {"TMPDATAZ.ISM", "TMPDATAZ.ISD"})
        EXPECT_TRUE(now.remove(QLatin1String(ext))) << ext;
    // A file the backup does not hold is left alone.
    EXPECT_EQ(now, backedUp);
    EXPECT_EQ(readFile(DataPath + QStringLiteral("2011ABBK.DAT")), QByteArray("01/02/2011\r\n"));
    EXPECT_TRUE(QDir(DataPath).entryList(QStringList{QStringLiteral(".ripristino*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST_F(Restore, WithoutTheCompanyListBoxTheLocalListStays)
{
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, h), 0);
    CompanyRecord created;
    created.Name = QStringLiteral("Società nuova");
    ASSERT_EQ(VmxPut(h, QStringLiteral("AC"), created, WriteMode::Write), 0);
    VmxClose(h);
    const QStringList localList = contents(DataPath).value(QStringLiteral("DATAZ.ISD"));
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, false}), RestoreResult::Done);
    EXPECT_EQ(contents(DataPath).value(QStringLiteral("DATAZ.ISD")), localList);
    EXPECT_EQ(contents(DataPath).value(QStringLiteral("TMPDATAZ.ISD")), localList);
    EXPECT_EQ(contents(DataPath).value(QStringLiteral("2011ABPC.ISD")), backedUp.value(QStringLiteral("2011ABPC.ISD")));
}

TEST_F(Restore, ABackupFromAnotherDataDirectoryRestoresIntoThisOne)
{
    const QString here = DataPath;
    TempDataDir elsewhere;
    DataPath = elsewhere.path();
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Done);
    QMap<QString, QStringList> now = contents(DataPath);
    now.remove(QStringLiteral("TMPDATAZ.ISM"));
    now.remove(QStringLiteral("TMPDATAZ.ISF"));
    now.remove(QStringLiteral("TMPDATAZ.ISD"));
    EXPECT_EQ(now, backedUp);
    DataPath = here;
}

TEST_F(Restore, IntoAnotherFolderEveryFileLandsStraightThere)
{
    QTemporaryDir other;
    EXPECT_EQ(RestoreBackup({backup(), DataPath, other.path(), true}), RestoreResult::Done);
    EXPECT_EQ(contents(other.path() + u'/'), backedUp);
    QMap<QString, QStringList> now = contents(DataPath);
    now.remove(QStringLiteral("TMPDATAZ.ISM"));
    now.remove(QStringLiteral("TMPDATAZ.ISD"));
    EXPECT_EQ(now, later);
}

// A zip that is not a sound backup set is refused whole: nothing is written anywhere.
TEST_F(Restore, HostileZipsAreRefusedWithNothingWritten)
{
    const QByteArray text = "x";
    const std::vector<std::pair<const char*, QString>> cases = {
        {"no entries", hostileZip({})},
        {"two data folders, none ours", hostileZip({{"a/one/2011ABPC.ISM", text}, {"a/two/2011ABPC.ISD", text}})},
        {"dot-dot", hostileZip({{ours("../evil.txt"), text}})},
        {"dot-dot inside", hostileZip({{ours("2011ABPC.ISM"), text}, {ours("x/../../evil"), text}})},
        {"backslash", hostileZip({{ours("a\\b.txt"), text}})},
        {"absolute", hostileZip({{"/etc/evil", text}})},
        {"folder", hostileZip({{ours("sub/"), ""}})},
        {"control character", hostileZip({{ours("a\x01.txt"), text}})},
        {"link", hostileZip({{ours("2011ABPC.ISD"), "/etc/passwd"}}, true)},
        {"twice the same file", hostileZip({{ours("2011ABPC.ISM"), text}, {ours("2011abpc.ism"), text}})},
        {"not a zip", [&] {
             const QString path = out.path() + QStringLiteral("/plain.zip");
             writeFile(path, "not a zip at all");
             return path;
         }()},
        {"missing zip", out.path() + QStringLiteral("/none.zip")},
    };
    for (const auto& [what, zip] : cases) {
        EXPECT_EQ(RestoreBackup({zip, DataPath, {}, true}), RestoreResult::Refused) << what;
        EXPECT_EQ(contents(DataPath), later) << what;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/etc/evil"))) << what;
    }
}

// A file that fails its checks keeps every archive as it was: none is half replaced.
TEST_F(Restore, AFailureAtAnyFileLeavesEveryArchiveAsItWas)
{
    // An archive's records that are not an archive, after sound ones.
    zip_t* zip = zip_open(QFile::encodeName(backup()).constData(), 0, nullptr);
    ASSERT_NE(zip, nullptr);
    const QByteArray garbage(4096, 'g');
    const zip_int64_t at = zip_name_locate(zip, ours("DATAZ.ISD").constData(), 0);
    ASSERT_GE(at, 0);
    zip_file_replace(zip, zip_uint64_t(at), zip_source_buffer(zip, garbage.constData(), zip_uint64_t(garbage.size()), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Failed);
    QMap<QString, QStringList> now = contents(DataPath);
    now.remove(QStringLiteral("TMPDATAZ.ISM"));
    now.remove(QStringLiteral("TMPDATAZ.ISD"));
    EXPECT_EQ(now, later);
}

// A copy of the program killed at any rename of its restore: what the next start or restore
// finds, once it finished the swap left, is the data directory as before or with every file of
// the backup, never a mix, and no staging folder.
TEST_F(Restore, KilledAtAnyRenameTheSwapIsFinishedWhole)
{
    const QString saved = out.path() + QStringLiteral("/saved/");
    ASSERT_TRUE(QDir().mkpath(saved));
    for (const QString& file : QDir(DataPath).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(DataPath + file, saved + file));
    const auto startOver = [&] {
        for (const QFileInfo& entry : QDir(DataPath).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (entry.isDir() && entry.fileName() != QLatin1String("Temp"))
                QDir(entry.filePath()).removeRecursively();
            else if (!entry.isDir())
                QFile::remove(entry.filePath());
        }
        for (const QString& file : QDir(saved).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(saved + file, DataPath + file);
    };
    // The safety copy of the company list is made before the swap, whatever comes of it.
    const auto withoutListCopy = [](QMap<QString, QStringList> files) {
        for (const char* file : {"TMPDATAZ.ISM", "TMPDATAZ.ISD", "TMPDATAZ.ISD.new"})
            files.remove(QLatin1String(file));
        return files;
    };
    // Kills the restore at its rename `killAt`; true when it was killed.
    const auto restoreKilledAt = [&](int killAt) {
        const pid_t child = fork();
        if (child == 0) {
            renamesBeforeKill = killAt;
            RestoreBackup({backup(), DataPath, {}, true});
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFSIGNALED(status);
    };

    int before = 0, after = 0;
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 200) << "the restore never got through";
        startOver();
        const bool killed = restoreKilledAt(killAt);
        ASSERT_EQ(FileSwapsLeft(DataPath), killed) << "killed at " << killAt;
        FinishLeftFileSwaps(DataPath);
        const QMap<QString, QStringList> now = withoutListCopy(contents(DataPath));
        if (!killed) {
            EXPECT_EQ(now, backedUp) << "through at " << killAt;
            break;
        }
        if (now == later) {
            EXPECT_EQ(after, 0) << "killed at " << killAt << ": the files went back after a later kill completed them";
            ++before;
        } else {
            EXPECT_EQ(now, backedUp) << "killed at " << killAt;
            ++after;
        }
    }
    // Killed before its journal, the restore left everything as it was; after it, every file came.
    EXPECT_GE(before, 2);
    EXPECT_GE(after, 10);

    // The next restore finishes the one cut short, and then runs whole.
    startOver();
    ASSERT_TRUE(restoreKilledAt(before + after / 2));
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Done);
    EXPECT_EQ(withoutListCopy(contents(DataPath)), backedUp);
}

} // namespace
