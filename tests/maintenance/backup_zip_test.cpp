// Writing a backup zip: a sound zip of the set, or the old zip left byte for byte as it was.
#include "BackupFixture.h"

#include "core/archives/ProgramArchives.h"
#include "maintenance/BackupRun.h"
#include "maintenance/BackupZip.h"
#include "support/FaultyDisk.h"
#include "support/NoRoomForFiles.h"
#include "support/OfficeAccounts.h"
#include "support/ProgramCopies.h"
#include "support/ReadOnlyDisk.h"

#include <optional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class BackupZip : public BackupFixture {
protected:
    std::vector<BackupFile> set() const
    {
        return GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false});
    }
    QString zipPath() const { return out.path() + QStringLiteral("/Backup archivi.zip"); }
    QTemporaryDir out;
};

TEST_F(BackupZip, WritesEveryFileUnderItsPathAndPassesUnzipTest)
{
    std::vector<int> percents;
    ASSERT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp"), [&](int p) { percents.push_back(p); }),
              backup_zip::Done);
    EXPECT_EQ(unzipTest(zipPath()), 0);
    QStringList entries;
    for (const BackupFile& f : set())
        entries << BackupEntryName(f.path);
    EXPECT_TRUE(ZipReadsBack(zipPath(), entries));
    EXPECT_TRUE(entries.contains(BackupEntryName(DataPath + QStringLiteral("2011ABBK.DAT"))));
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    // Nothing of the work is left beside the zip or in the scratch folder.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("Backup archivi.zip")});
    EXPECT_TRUE(QDir(DataPath + QStringLiteral("Temp")).isEmpty());
}

// A set of many files is packed holding one of them open at a time: a process allowed few open
// files at once still backs it up whole.
TEST_F(BackupZip, ManyFilesArePackedWithFewOpenAtOnce)
{
    std::vector<BackupFile> files = set();
    ASSERT_TRUE(QDir().mkpath(DataPath + QStringLiteral("Immagini")));
    for (int i = 0; i < 80; ++i) {
        const QString path = DataPath + QStringLiteral("Immagini/2011AB-A-1-%1-0.jpg").arg(i, 5, 10, QLatin1Char('0'));
        QFile image(path);
        ASSERT_TRUE(image.open(QIODevice::WriteOnly));
        image.write(QByteArray(100 + i, char('a' + i % 26)));
        files.push_back({path, {}, {}, false});
    }
    QStringList entries;
    for (const BackupFile& f : files)
        entries << BackupEntryName(f.path);
    rlimit before = {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    const qsizetype open = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
    const rlimit few = {rlim_t(open + 24), before.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    const int code = WriteBackupZip(files, zipPath(), DataPath + QStringLiteral("Temp"));
    setrlimit(RLIMIT_NOFILE, &before);
    ASSERT_EQ(code, backup_zip::Done);
    EXPECT_TRUE(ZipReadsBack(zipPath(), entries));
}

// A file of the set swapped for a link to an outside file after it was gathered, before it is
// packed, is refused as one that cannot be opened: nothing outside goes into the backup.
TEST_F(BackupZip, AFileSwappedForALinkIsNotPacked)
{
    QTemporaryDir elsewhere;
    const QString secret = elsewhere.path() + QStringLiteral("/segreto.txt");
    QFile outside(secret);
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("riservato");
    outside.close();
    const QString swapped = DataPath + QStringLiteral("2011ABBK.DAT");
    bool done = false;
    const auto swapOnce = [&](int) {
        if (!done)
            done = QFile::remove(swapped) && QFile::link(secret, swapped);
    };
    EXPECT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp"), swapOnce), backup_zip::CannotOpen);
    EXPECT_TRUE(done);
    EXPECT_FALSE(QFile::exists(zipPath()));
}

// A backup the system refuses is told by the file or folder it could not write, the cause and what
// the user can do; the backup made before stays as it was and nothing else is written beside it.
// Another user's link at the zip's name is neither followed nor changed, and is told as such.
TEST_F(BackupZip, ARefusedBackupNamesItsFileAndCause)
{
    QTemporaryDir elsewhere;
    const QString mine = elsewhere.path() + QStringLiteral("/mio.txt");
    writeFile(mine, "mio");
    const QString zip = zipPath();
    const QString notMade = QStringLiteral("Il backup non è stato effettuato: ");
    struct Row {
        const char* cause;
        std::function<bool()> plant;  // false: the system does not let the row be set up
        std::function<int(BackupWriteRefusal&)> backup;
        QString told;
        bool onReadOnlyDisk = false;
        int code = backup_zip::CannotWrite;
    };
    // The first archive records file of the set, and where it waits while another account's file
    // stands at its name.
    QString records;
    for (const BackupFile& f : set()) {
        if (f.records && records.isEmpty())
            records = f.path;
    }
    const QString aside = records + QStringLiteral(".vero");
    const auto plain = [&](BackupWriteRefusal& refusal) {
        return WriteBackupZip(set(), zip, DataPath + QStringLiteral("Temp"), {}, own_files::Reached::AsNamed, &refusal);
    };
    const Row rows[] = {
        {"another user's link at the zip's name",
         [&] { return CanBecomeAccounts() && QFile::remove(zip) && QFile::link(mine, zip) && GiveTo(zip, SecondAccount); }, plain,
         notMade + QStringLiteral("al posto del file \"%1\" si trova un collegamento di un altro utente, che non è stato seguito né "
                                  "modificato. Rimuoverlo, o scegliere per il backup un altro nome o un'altra cartella.")
                       .arg(zip)},
        {"no room for the zip",
         [] { return true; },
         [&](BackupWriteRefusal& refusal) {
             std::optional<NoRoomForFiles> full;
             const auto fillDisk = [&](int percent) {
                 if (percent > 0 && !full)
                     full.emplace();
             };
             return WriteBackupZip(set(), zip, DataPath + QStringLiteral("Temp"), fillDisk, own_files::Reached::AsNamed, &refusal);
         },
         notMade + QStringLiteral("non è possibile scrivere il file \"%1\" perché lo spazio sul disco è esaurito. Liberare spazio sul "
                                  "disco, o scegliere per il backup una cartella su un altro disco.")
                       .arg(zip)},
        {"no room for the copies of the books",
         [] { return true; },
         [&](BackupWriteRefusal& refusal) {
             const NoRoomForFiles full;
             return plain(refusal);
         },
         notMade + QStringLiteral("non è possibile scrivere nella cartella \"%1\" perché lo spazio sul disco è esaurito. Liberare "
                                  "spazio sul disco, o scegliere per il backup una cartella su un altro disco.")
                       .arg(DataPath + QStringLiteral("Temp"))},
        {"a read-only disk",
         [&] { return CopyEndedWell(StartCopy([&] { return MountReadOnlyDisk(out.path()); })); }, plain,
         notMade + QStringLiteral("non è possibile scrivere il file \"%1\" perché il disco è in sola lettura. Scegliere per il "
                                  "backup una cartella su un altro disco.")
                       .arg(zip),
         true},
        {"another account's file at an archive's name",
         [&] {
             if (!CanBecomeAccounts() || !QFile::rename(records, aside))
                 return false;
             writeFile(records, "altrui");
             return GiveTo(records, SecondAccount);
         },
         plain,
         notMade + QStringLiteral("il file \"%1\" è di un altro utente, e non è stato letto come un archivio di questo utente. "
                                  "Verificarne la provenienza e farlo sostituire o rimuovere dall'amministratore del sistema, poi "
                                  "rifare il backup.")
                       .arg(records),
         false, backup_zip::CannotRead},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cause);
        ASSERT_EQ(WriteBackupZip(set(), zip, DataPath + QStringLiteral("Temp")), backup_zip::Done);
        if (!row.plant()) {
            std::fprintf(stderr, "passed over, the system does not let it be set up: %s\n", row.cause);
            continue;
        }
        const QByteArray before = readFile(zip);
        const QStringList beside = QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        const auto refusedAndTold = [&] {
            BackupWriteRefusal refusal;
            const int code = row.backup(refusal);
            const QString told = BackupRefusedText(refusal);
            if (told != row.told)
                std::fprintf(stderr, "told: %s\n", qPrintable(told));
            return code == row.code && told == row.told;
        };
        if (row.onReadOnlyDisk)
            EXPECT_TRUE(CopyEndedWell(StartCopy([&] { return MountReadOnlyDisk(out.path()) && refusedAndTold(); })));
        else
            EXPECT_TRUE(refusedAndTold());
        EXPECT_EQ(readFile(zip), before);
        EXPECT_EQ(QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot), beside);
        EXPECT_EQ(readFile(mine), "mio");
        QFile::remove(zip);
        if (QFileInfo::exists(aside)) {
            ASSERT_TRUE(QFile::remove(records) && QFile::rename(aside, records));
        }
    }
}

// Whatever step fails, the zip made before stays as it was, and no partial file is left.
TEST_F(BackupZip, AFailedBackupLeavesTheOldZipByteEqual)
{
    ASSERT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp")), backup_zip::Done);
    const QByteArray old = readFile(zipPath());

    {  // an archive that cannot be read
        FaultyDisk disk;
        disk.failReads(1, SQLITE_IOERR_READ);
        EXPECT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp")), backup_zip::CannotRead);
    }
    EXPECT_EQ(readFile(zipPath()), old);
    {  // a full disk while the records are copied
        FaultyDisk disk;
        disk.setFull(true);
        EXPECT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp")), backup_zip::CannotWrite);
    }
    EXPECT_EQ(readFile(zipPath()), old);
    {  // no room left on the disk, for the copies of the records and for the zip alike
        NoRoomForFiles full;
        EXPECT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp")), backup_zip::CannotWrite);
    }
    EXPECT_EQ(readFile(zipPath()), old);
    {  // no room left for the zip once the records are copied: the zip cannot be written
        std::optional<NoRoomForFiles> full;
        const auto fillDisk = [&](int percent) {
            if (percent > 0 && !full)
                full.emplace();
        };
        EXPECT_EQ(WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp"), fillDisk), backup_zip::CannotWrite);
        EXPECT_TRUE(full.has_value());
    }
    EXPECT_EQ(readFile(zipPath()), old);
    // A file of the set gone before it is packed.
    std::vector<BackupFile> files = set();
    files.push_back({DataPath + QStringLiteral("gone.txt"), {}, {}, false});
    EXPECT_EQ(WriteBackupZip(files, zipPath(), DataPath + QStringLiteral("Temp")), backup_zip::CannotOpen);
    EXPECT_EQ(readFile(zipPath()), old);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("Backup archivi.zip")});

    // A copy of the program killed at any write of its backup.
    ChosenCompany::putCounter(QStringLiteral("mc"), 8);
    for (int killAt : {1, 3, 6, 12}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FaultyDisk disk;
            disk.killAt(killAt);
            WriteBackupZip(set(), zipPath(), DataPath + QStringLiteral("Temp"));
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "not killed at " << killAt;
        EXPECT_EQ(readFile(zipPath()), old) << "killed at " << killAt;
        EXPECT_EQ(unzipTest(zipPath()), 0);
    }
}

} // namespace
