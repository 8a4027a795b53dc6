// Restoring a backup: every file of it put back, or nothing changed at all.
#include "BackupFixture.h"

#include "core/archives/FileSwap.h"
#include "core/archives/ProgramArchives.h"
#include "maintenance/BackupZip.h"
#include "maintenance/BackupSet.h"
#include "maintenance/RestoreBackup.h"
#include "core/archives/ProgramRunLock.h"
#include "core/files/OwnFiles.h"
#include "shell/UnfinishedRestore.h"
#include "support/OfficeAccounts.h"
#include "support/ProgramCopies.h"
#include "support/ReadOnlyDisk.h"
#include "support/SamplePosting.h"
#include "support/WorkerCompany.h"

#include <sqlite3.h>
#include <zip.h>

#include <QtEndian>

#include <algorithm>
#include <csignal>
#include <list>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// While above 0, the count of renames left before this process is killed (kill -9) at the next.
int renamesBeforeKill = 0;
// Likewise for the removals and renames of the company list's safety copy's files.
int safetyCopyStepsBeforeKill = 0;

void killAtSafetyCopyStep(const char* path)
{
    if (safetyCopyStepsBeforeKill > 0 && std::strstr(path, "TMPDATAZ") && --safetyCopyStepsBeforeKill == 0)
        ::raise(SIGKILL);
}

} // namespace

// The program's own calls to rename(), renameat(), unlink() and unlinkat() come here, ahead of the C
// library's: a copy killed at any of them, as a kill -9 or a power cut at that moment would.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) noexcept
{
    if (renamesBeforeKill > 0 && --renamesBeforeKill == 0)
        ::raise(SIGKILL);
    killAtSafetyCopyStep(from);
    return int(::syscall(SYS_renameat2, fromFolder, from, toFolder, to, 0));
}

extern "C" int rename(const char* from, const char* to) noexcept
{
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int unlinkat(int folder, const char* path, int flags) noexcept
{
    killAtSafetyCopyStep(path);
    return int(::syscall(SYS_unlinkat, folder, path, flags));
}

extern "C" int unlink(const char* path) noexcept
{
    return unlinkat(AT_FDCWD, path, 0);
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

    // Holds the data directory as the start does, renames it aside and puts a link to `elsewhere`
    // at its name.
    void holdAndSwapForLink(const QString& elsewhere)
    {
        own_files::holdDataFolder(::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), DataPath);
        const QString named = QDir::cleanPath(DataPath);
        ASSERT_TRUE(QDir().rename(named, named + QStringLiteral("-spostata")));
        ASSERT_TRUE(QFile::link(elsewhere, named));
    }

    // After a restore so: nothing was written where the link leads, and, the data directory put
    // back at its name, it holds the backup's books (and the company list's scratch copy).
    void expectPutBackInTheFolderHeld(const QString& elsewhere)
    {
        own_files::holdDataFolder(-1, QString());
        EXPECT_EQ(QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot), QStringList());
        const QString named = QDir::cleanPath(DataPath);
        ASSERT_TRUE(QFile::remove(named));
        ASSERT_TRUE(QDir().rename(named + QStringLiteral("-spostata"), named));
        QMap<QString, QStringList> now = contents(DataPath);
        for (const char* ext : {"TMPDATAZ.ISM", "TMPDATAZ.ISD"})
            EXPECT_TRUE(now.remove(QLatin1String(ext))) << ext;
        EXPECT_EQ(now, backedUp);
    }

    // Writes a zip of the given entries and contents, each read back under its very name. A name
    // with a control character, which the zip library will not take, is packed with "_" in its
    // place and then patched in the zip's bytes.
    QString hostileZip(const std::vector<std::pair<QByteArray, QByteArray>>& entries, bool link = false)
    {
        const QString path = out.path() + QStringLiteral("/hostile%1.zip").arg(++made);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(zip, nullptr);
        std::vector<std::pair<QByteArray, QByteArray>> patches;
        for (const auto& [name, content] : entries) {
            QByteArray packed = name;
            for (char& c : packed)
                c = static_cast<unsigned char>(c) < 0x20 ? '_' : c;
            if (packed != name)
                patches.emplace_back(packed, name);
            zip_source_t* source = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
            const zip_int64_t at = zip_file_add(zip, packed.constData(), source, ZIP_FL_ENC_UTF_8);
            EXPECT_GE(at, 0) << name.constData();
            if (at < 0)
                zip_source_free(source);
            else if (link)
                zip_file_set_external_attributes(zip, zip_uint64_t(at), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
        }
        EXPECT_EQ(zip_close(zip), 0);
        QByteArray bytes = readFile(path);
        for (const auto& [packed, name] : patches)
            bytes.replace(packed, name);
        writeFile(path, bytes);
        QStringList names;
        for (const auto& entry : entries)
            names << QString::fromUtf8(entry.first);
        EXPECT_EQ(entryNames(path), names);
        return path;
    }

    // The names of the zip's entries as stored.
    static QStringList entryNames(const QString& path)
    {
        QStringList names;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
        for (zip_int64_t i = 0; zip && i < zip_get_num_entries(zip, 0); ++i)
            names << QString::fromUtf8(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW));
        if (zip)
            zip_discard(zip);
        return names;
    }

    // The bytes of one entry of the backup.
    QByteArray packedFile(const char* file) const
    {
        zip_t* zip = zip_open(QFile::encodeName(backup()).constData(), ZIP_RDONLY, nullptr);
        zip_file_t* entry = zip ? zip_fopen(zip, ours(file).constData(), 0) : nullptr;
        QByteArray bytes;
        char buffer[4096];
        for (zip_int64_t got = 0; entry && (got = zip_fread(entry, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, got);
        if (entry)
            zip_fclose(entry);
        if (zip)
            zip_discard(zip);
        return bytes;
    }

    // A copy of the backup changed by `change`.
    QString repacked(const std::function<void(zip_t*)>& change)
    {
        const QString path = out.path() + QStringLiteral("/repacked%1.zip").arg(++made);
        EXPECT_TRUE(QFile::copy(backup(), path));
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
        EXPECT_NE(zip, nullptr);
        change(zip);
        EXPECT_EQ(zip_close(zip), 0);
        return path;
    }

    // Puts `content` in place of the backup's entry for `file` (kept alive until the zip closes).
    void replaceEntry(zip_t* zip, const char* file, const QByteArray& content)
    {
        kept.push_back(content);
        const zip_int64_t at = zip_name_locate(zip, ours(file).constData(), 0);
        ASSERT_GE(at, 0) << file;
        zip_source_t* source = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
        ASSERT_EQ(zip_file_replace(zip, zip_uint64_t(at), source, 0), 0);
    }

    // The backup's records file of `file` after `sql` ran on it.
    QByteArray recordsAfter(const char* file, const char* sql)
    {
        const QString path = out.path() + QStringLiteral("/changed%1.isd").arg(++made);
        writeFile(path, packedFile(file));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        const QByteArray bytes = readFile(path);
        QFile::remove(path);
        return bytes;
    }

    QByteArray ours(const char* file) const { return (BackupEntryName(DataPath) + u'/' + QLatin1String(file)).toUtf8(); }

    // Declares `size` as the inflated size of the zip's entry `name`, in its local header and in
    // the central directory alike.
    static void declareSize(const QString& path, const QByteArray& name, quint32 size)
    {
        QByteArray bytes = readFile(path);
        const auto patch = [&](const QByteArray& signature, int sizeAt, int nameAt) {
            for (qsizetype at = bytes.indexOf(signature); at >= 0; at = bytes.indexOf(signature, at + 1))
                if (bytes.mid(at + nameAt, name.size()) == name)
                    qToLittleEndian(size, bytes.data() + at + sizeAt);
        };
        patch(QByteArray("PK\x03\x04", 4), 22, 30);
        patch(QByteArray("PK\x01\x02", 4), 24, 46);
        writeFile(path, bytes);
    }

    // Nothing but the zips was written beside them.
    bool onlyZipsOutside() const
    {
        const QDir folder(out.path());
        return folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
            == folder.entryList(QStringList{QStringLiteral("*.zip")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir out;
    QMap<QString, QStringList> backedUp, later;
    std::list<QByteArray> kept;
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

// The data directory held for the run, swapped for a link to another folder after the start: a
// backup packs the books held, and a restore puts the backup back there; nothing is read from or
// written where the link leads.
TEST_F(Restore, ABackupAndARestoreWorkOnTheDataDirectoryHeldWhateverStandsAtItsName)
{
    const BackupChoice choice{QStringLiteral("AB"), QStringLiteral("2011"), true, false};
    const std::vector<BackupFile> before = GatherBackupSet(DataPath, choice);
    QTemporaryDir elsewhere;
    ASSERT_NO_FATAL_FAILURE(holdAndSwapForLink(elsewhere.path()));

    const std::vector<BackupFile> after = GatherBackupSet(DataPath, choice);
    EXPECT_EQ(after.size(), before.size());
    QStringList entries;
    for (const BackupFile& f : after)
        entries << BackupEntryName(f.path);
    const QString zip = out.path() + QStringLiteral("/dopo.zip");
    EXPECT_EQ(WriteBackupZip(after, zip, DataPath + QStringLiteral("Temp")), backup_zip::Done);
    EXPECT_TRUE(ZipReadsBack(zip, entries));
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Done);
    expectPutBackInTheFolderHeld(elsewhere.path());
}

// The other folder named as the data directory itself is told to be the data directory by the
// folder held, not by what its name leads to now: the restore puts the backup back there.
TEST_F(Restore, IntoTheDataDirectoryNamedAsTheOtherFolderWhateverStandsAtItsName)
{
    QTemporaryDir elsewhere;
    ASSERT_NO_FATAL_FAILURE(holdAndSwapForLink(elsewhere.path()));
    EXPECT_EQ(RestoreBackup({backup(), DataPath, DataPath, true}), RestoreResult::Done);
    expectPutBackInTheFolderHeld(elsewhere.path());
}

// Under a umask that leaves new files open to the group: the zip, which holds every book, is open
// to the user alone wherever it is written; the files a restore puts back in a data folder closed
// to others are the user's alone, and in an office's folder open to its group take its rules.
TEST_F(Restore, TheZipIsTheUsersAloneAndRestoredFilesTakeTheDataFoldersRules)
{
    const auto modeOf = [](const QString& path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    const mode_t before = ::umask(002);
    ASSERT_EQ(::chmod(QFile::encodeName(out.path()).constData(), 0755), 0);
    const QString zip = out.path() + QStringLiteral("/aperta.zip");
    EXPECT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}), zip,
                             DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    EXPECT_EQ(modeOf(zip), 0600u);
    const struct {
        mode_t folder;
        mode_t restored;
    } cases[] = {{0700, 0600}, {0775, 0664}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_EQ(::chmod(QFile::encodeName(DataPath).constData(), c.folder), 0);
        EXPECT_EQ(RestoreBackup({zip, DataPath, {}, true}), RestoreResult::Done);
        const QStringList restored = QDir(DataPath).entryList({QStringLiteral("*.ISD"), QStringLiteral("*.DAT")}, QDir::Files);
        EXPECT_TRUE(restored.contains(QStringLiteral("2011ABBK.DAT"))) << restored.join(u' ').toStdString();
        for (const QString& file : restored)
            if (!file.startsWith(QLatin1String("TMPDATAZ")))
                EXPECT_EQ(modeOf(DataPath + file), c.restored) << file.toStdString();
    }
    ::umask(before);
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

// The backup's company list brings back the entries of the companies the set holds; every other
// company keeps its entry as it is now: made, changed or removed since the backup.
TEST_F(Restore, TheCompanyListPutsBackOnlyTheCompaniesOfTheSet)
{
    const auto changeList = [&](const std::vector<std::pair<const char*, const char*>>& entries) {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, h), 0);
        for (const auto& [code, name] : entries) {
            CompanyRecord entry;
            entry.Name = QString::fromUtf8(name);
            entry.Active = entry.CodeUsed = name ? 1 : 0;
            ASSERT_EQ(name ? VmxPut(h, QLatin1String(code), entry, WriteMode::Write) : VmxDelete(h, QLatin1String(code)), 0);
        }
        VmxClose(h);
    };
    const auto listNow = [&] {
        QMap<QString, QString> names;
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, h), 0);
        CompanyRecord entry;
        VmxScan(h, 0, QString(), entry, [&](const QString& code) {
            names.insert(code, entry.Name);
            return true;
        });
        VmxClose(h);
        return names;
    };
    changeList({{"AB", "Società AB"}, {"AC", "Società AC"}, {"AD", "Società AD"}});
    const QString zip = out.path() + QStringLiteral("/AB.zip");
    ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}), zip,
                             DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    changeList({{"AB", "AB cambiata dopo"}, {"AC", "AC cambiata dopo"}, {"AD", nullptr}, {"AE", "Creata dopo"}});

    EXPECT_EQ(RestoreBackup({zip, DataPath, {}, true}), RestoreResult::Done);
    const QMap<QString, QString> expected = {
        {QStringLiteral("AB"), QStringLiteral("Società AB")},
        {QStringLiteral("AC"), QStringLiteral("AC cambiata dopo")},
        {QStringLiteral("AE"), QStringLiteral("Creata dopo")},
    };
    EXPECT_EQ(listNow(), expected);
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

// Into another folder on a disk mounted read-only, the data directory's own disk taking writes:
// the restore is not made, and says why by the disk it writes to.
TEST_F(Restore, IntoAnotherFolderOnAReadOnlyDiskTellsThatDisk)
{
    QTemporaryDir other;
    if (!CopyEndedWell(StartCopy([&] { return MountReadOnlyDisk(other.path()); })))
        GTEST_SKIP() << "needs a disk of its own mounted read-only, which the system does not let this test mount";
    EXPECT_TRUE(CopyEndedWell(StartCopy([&] {
        RestoreHeldBack held;
        const bool refused = MountReadOnlyDisk(other.path())
            && RestoreBackup({backup(), DataPath, other.path(), true}, {}, &held) != RestoreResult::Done;
        const QString told = RestoreNotMadeText(held);
        const bool toldSo = told == QStringLiteral("Il ripristino non è stato effettuato: il sistema non ha consentito la scrittura negli "
                                                   "archivi perché il disco è in sola lettura.");
        if (!toldSo)
            std::fprintf(stderr, "told: %s\n", qPrintable(told));
        return refused && toldSo;
    })));
    EXPECT_EQ(contents(DataPath), later);
}

// Another folder chosen in a folder the office shares, through a folder link another account put
// there leading to a folder of the user's own, or that account's link at a folder's name: the
// restore is refused and writes nothing where the link leads. The user's own link leads it.
TEST_F(Restore, IntoAnotherFolderThroughAnotherAccountsLinkIsRefused)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to give links to another account";
    QTemporaryDir shared{TestFolderTemplate()};
    const QString office = shared.path() + QStringLiteral("/ufficio");
    ASSERT_TRUE(ShareWithOffice(office));
    QTemporaryDir mine;
    ASSERT_TRUE(QDir().mkpath(mine.path() + QStringLiteral("/dentro")));
    for (const QString& link : {QStringLiteral("/altrove"), QStringLiteral("/passaggio")}) {
        ASSERT_TRUE(QFile::link(mine.path(), office + link));
        ASSERT_TRUE(GiveTo(office + link, SecondAccount));
    }
    for (const QString& chosen : {office + QStringLiteral("/altrove"), office + QStringLiteral("/passaggio/dentro")}) {
        EXPECT_EQ(RestoreBackup({backup(), DataPath, chosen, true}), RestoreResult::Refused) << chosen.toStdString();
        EXPECT_EQ(QDir(mine.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"dentro"});
        EXPECT_EQ(QDir(mine.path() + QStringLiteral("/dentro")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList());
    }
    ASSERT_TRUE(QFile::link(mine.path() + QStringLiteral("/dentro"), office + QStringLiteral("/mio")));
    EXPECT_EQ(RestoreBackup({backup(), DataPath, office + QStringLiteral("/mio"), true}), RestoreResult::Done);
    EXPECT_EQ(contents(mine.path() + QStringLiteral("/dentro/")), backedUp);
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
        {"a folder alone", hostileZip({{ours("sub/"), ""}})},
        {"a folder holding data", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("sub/"), text}})},
        {"control character", hostileZip({{ours("a\x01.txt"), text}})},
        {"control character in an archive's name", hostileZip({{ours("2011ABPC\x01.ISD"), packedFile("2011ABPC.ISD")},
                                                               {ours("2011ABPC\x01.ISM"), packedFile("2011ABPC.ISM")}})},
        {"the program's lock file", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("programma.lck"), ""}})},
        {"the archive creation's lock file", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("archivi.lck"), ""}})},
        {"the restore's journal", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("giornale"), "avanti\n2011ABBK.DAT\n"}})},
        {"the restore's journal written aside", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("giornale.new"), text}})},
        {"the restore's folder of replaced files", hostileZip({{ours("2011ABBK.DAT"), text}, {ours("sostituiti"), text}})},
        {"a staging folder's name", hostileZip({{ours("2011ABBK.DAT"), text}, {ours(".ripristino-x"), text}})},
        {"a records file's journal", hostileZip({{ours("2011ABPC.ISD-journal"), text}})},
        {"a definition without its records", hostileZip({{ours("2011ABPC.ISM"), packedFile("2011ABPC.ISM")}})},
        {"records without their definition", hostileZip({{ours("2011ABPC.ISD"), packedFile("2011ABPC.ISD")}})},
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
        EXPECT_TRUE(onlyZipsOutside()) << what;
    }
}

// A set whose names are sound but whose files are not fails its checks before any file is put in
// place: the data directory stays as it was, the company list's safety copy included.
TEST_F(Restore, CraftedOrDamagedFilesFailWithNothingChanged)
{
    const auto withRecords = [&](const char* sql) {
        return repacked([&](zip_t* zip) { replaceEntry(zip, "2011ABPC.ISD", recordsAfter("2011ABPC.ISD", sql)); });
    };
    const std::vector<std::pair<const char*, QString>> cases = {
        {"a trigger that empties the chart at the next write",
         withRecords("CREATE TRIGGER emptied AFTER UPDATE ON records BEGIN DELETE FROM records; END;")},
        {"a table of its own", withRecords("CREATE TABLE extra(x)")},
        {"a view", withRecords("CREATE VIEW shown AS SELECT pk FROM records")},
        {"an index of its own", withRecords("CREATE INDEX extra ON records(data)")},
        {"the definition of another archive",
         repacked([&](zip_t* zip) { replaceEntry(zip, "2011ABPC.ISM", packedFile("DATAZ.ISM")); })},
        // Sound to SQLite, but a record the engine cannot read: the account would vanish from the chart.
        {"a record one byte short", withRecords("UPDATE records SET data = substr(data, 1, length(data) - 1) WHERE pk = '00101'")},
        {"a record of bytes of no record", withRecords("UPDATE records SET data = CAST('no record of the chart' AS BLOB) WHERE pk = '00101'")},
        {"an empty record", withRecords("UPDATE records SET data = X'' WHERE pk = '00101'")},
        {"the counters' definition and records under the chart's name", repacked([&](zip_t* zip) {
             replaceEntry(zip, "2011ABPC.ISM", packedFile("2011ABPR.ISM"));
             replaceEntry(zip, "2011ABPC.ISD", packedFile("2011ABPR.ISD"));
         })},
        {"an entry inflating past its declared size", [&] {
             const QString zip = hostileZip({{ours("2011ABBK.DAT"), QByteArray(4 << 20, '\0')}});
             declareSize(zip, ours("2011ABBK.DAT"), 1000);
             return zip;
         }()},
    };
    for (const auto& [what, zip] : cases) {
        int highest = 0;
        EXPECT_EQ(RestoreBackup({zip, DataPath, {}, true}, [&](int percent) { highest = std::max(highest, percent); }),
                  RestoreResult::Failed)
            << what;
        // The extraction's share of the progress is 90: no entry wrote more than it declared.
        EXPECT_LE(highest, 90) << what;
        EXPECT_EQ(contents(DataPath), later) << what;
        EXPECT_TRUE(onlyZipsOutside()) << what;
    }
}

// Sound files packed again by other tools, or beside a stale safety copy of the company list, are
// put back.
TEST_F(Restore, RepackedSoundSetsArePutBack)
{
    const std::vector<std::pair<const char*, QString>> cases = {
        {"modes without the file-type bits", repacked([](zip_t* zip) {
             for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i)
                 zip_file_set_external_attributes(zip, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, 0644u << 16);
         })},
        {"a safety copy of the company list of its own", repacked([&](zip_t* zip) {
             kept.push_back("an old safety copy");
             zip_file_add(zip, ours("TMPDATAZ.ISD").constData(),
                          zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0), 0);
         })},
        {"unpacked and packed again with zip -r, an entry for every folder on the way", [&] {
             QTemporaryDir unpacked;
             EXPECT_EQ(QProcess::execute(QStringLiteral("unzip"), {QStringLiteral("-qq"), backup(), QStringLiteral("-d"), unpacked.path()}), 0);
             const QString path = out.path() + QStringLiteral("/zip-r.zip");
             QProcess zip;
             zip.setWorkingDirectory(unpacked.path());
             zip.start(QStringLiteral("zip"), {QStringLiteral("-q"), QStringLiteral("-r"), path, QStringLiteral(".")});
             EXPECT_TRUE(zip.waitForFinished(-1) && zip.exitCode() == 0);
             EXPECT_TRUE(entryNames(path).contains(BackupEntryName(DataPath) + u'/'));
             return path;
         }()},
    };
    const QString saved = out.path() + QStringLiteral("/saved/");
    ASSERT_TRUE(QDir().mkpath(saved));
    for (const QString& file : QDir(DataPath).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(DataPath + file, saved + file));
    for (const auto& [what, zip] : cases) {
        SCOPED_TRACE(what);
        for (const QString& file : QDir(saved).entryList(QDir::Files | QDir::Hidden)) {
            QFile::remove(DataPath + file);
            QFile::copy(saved + file, DataPath + file);
        }
        EXPECT_EQ(RestoreBackup({zip, DataPath, {}, true}), RestoreResult::Done) << what;
        QMap<QString, QStringList> now = contents(DataPath);
        // The safety copy is ours, of the list as it was before.
        EXPECT_EQ(now.take(QStringLiteral("TMPDATAZ.ISD")), later.value(QStringLiteral("DATAZ.ISD"))) << what;
        now.remove(QStringLiteral("TMPDATAZ.ISM"));
        EXPECT_EQ(now, backedUp) << what;
    }
}

// A folder standing where the set puts a file is not replaced: the restore fails with the folder,
// what it holds and every other file as they were.
TEST_F(Restore, AFolderWhereTheSetPutsAFileFailsTheRestore)
{
    for (const char* file : {"2011ABPC.ISF", "2011ABBK.DAT"}) {
        SCOPED_TRACE(file);
        const QString folder = DataPath + QLatin1String(file);
        ASSERT_TRUE(!QFileInfo(folder).isFile() || QFile::remove(folder));
        ASSERT_TRUE(QDir().mkpath(folder));
        writeFile(folder + QStringLiteral("/held.txt"), "held");
        const QMap<QString, QStringList> before = contents(DataPath);
        EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Failed);
        EXPECT_EQ(contents(DataPath), before);
        EXPECT_EQ(readFile(folder + QStringLiteral("/held.txt")), QByteArray("held"));
        ASSERT_TRUE(QDir(folder).removeRecursively());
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
        ASSERT_EQ(LookAtLeftFileSwaps(DataPath).finishable, killed) << "killed at " << killAt;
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

// Killed at its first rename, as it put the company list's safety copy in place, a restore leaves
// that copy's records half made beside its definition and lock files. A backup of the whole data
// directory made then leaves them out and restores whole elsewhere; the next start removes them.
TEST_F(Restore, KilledAsItCopiesTheCompanyListItsLeftoversStayOutOfBackupsAndGoAtTheNextStart)
{
    const pid_t child = fork();
    if (child == 0) {
        renamesBeforeKill = 1;
        RestoreBackup({backup(), DataPath, {}, true});
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(QDir(DataPath).entryList({QStringLiteral("TMPDATAZ*")}, QDir::Files),
              (QStringList{"TMPDATAZ.ISD.new", "TMPDATAZ.ISF", "TMPDATAZ.ISM"}));

    const QString whole = out.path() + QStringLiteral("/whole.zip");
    ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, true}), whole,
                             DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    EXPECT_FALSE(entryNames(whole).join(u' ').contains(QStringLiteral("TMPDATAZ")));
    QTemporaryDir other;
    EXPECT_EQ(RestoreBackup({whole, DataPath, other.path(), true}), RestoreResult::Done);

    // As the next start: the swap left behind finished, then the procedures' leftovers cleared.
    FinishLeftFileSwaps(DataPath);
    RemoveRestoreLeftovers();
    EXPECT_EQ(contents(DataPath), later);
}

// Killed at any step of the company list's safety copy, a restore leaves nothing that the next
// start does not clear: a backup of everything made then restores into another folder.
TEST_F(Restore, KilledAtAnyStepOfTheSafetyCopyTheNextStartClearsWhatItLeft)
{
    int killAt = 1;
    for (;; ++killAt) {
        ASSERT_LT(killAt, 50) << "the safety copy never got through";
        const pid_t child = fork();
        if (child == 0) {
            safetyCopyStepsBeforeKill = killAt;
            RestoreBackup({backup(), DataPath, {}, true});
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status);

        // The next start.
        FinishLeftFileSwaps(DataPath);
        RemoveRestoreLeftovers();
        const QStringList copy = QDir(DataPath).entryList({QStringLiteral("TMPDATAZ*")}, QDir::Files);
        EXPECT_TRUE(copy.isEmpty() || copy == (QStringList{"TMPDATAZ.ISD", "TMPDATAZ.ISF", "TMPDATAZ.ISM"}))
            << "killed at " << killAt << ": " << copy.join(u' ').toStdString();

        const QString whole = out.path() + QStringLiteral("/whole%1.zip").arg(killAt);
        ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, true}), whole,
                                 DataPath + QStringLiteral("Temp")),
                  backup_zip::Done);
        QTemporaryDir other;
        EXPECT_EQ(RestoreBackup({whole, DataPath, other.path(), true}), RestoreResult::Done) << "killed at " << killAt;
        EXPECT_TRUE(QDir(other.path()).entryList({QStringLiteral("TMPDATAZ*")}, QDir::Files).isEmpty());
        if (!killed)
            break;
    }
    // Killed as it removed the old copy's three files and the records half made, and as it renamed
    // the new records into place.
    EXPECT_GE(killAt, 6);
}

// A set packed by an earlier version after such a kill holds the safety copy's definition and lock
// file without its records: they are passed over, and the rest restored, into any folder.
TEST_F(Restore, ALoneSafetyCopyInTheSetIsPassedOver)
{
    const QString set = repacked([&](zip_t* zip) {
        for (const char* file : {"TMPDATAZ.ISM", "TMPDATAZ.ISF"}) {
            kept.push_back(file == std::string("TMPDATAZ.ISM") ? packedFile("DATAZ.ISM") : QByteArray());
            zip_source_t* source = zip_source_buffer(zip, kept.back().constData(), zip_uint64_t(kept.back().size()), 0);
            ASSERT_GE(zip_file_add(zip, ours(file).constData(), source, ZIP_FL_ENC_UTF_8), 0);
        }
    });
    QTemporaryDir other;
    EXPECT_EQ(RestoreBackup({set, DataPath, other.path(), true}), RestoreResult::Done);
    EXPECT_EQ(contents(other.path() + u'/'), backedUp);
    EXPECT_TRUE(QDir(other.path()).entryList({QStringLiteral("TMPDATAZ*")}, QDir::Files).isEmpty());

    EXPECT_EQ(RestoreBackup({set, DataPath, {}, true}), RestoreResult::Done);
    EXPECT_EQ(QDir(DataPath).entryList({QStringLiteral("TMPDATAZ*")}, QDir::Files),
              (QStringList{"TMPDATAZ.ISD", "TMPDATAZ.ISF", "TMPDATAZ.ISM"}));
}

// The data directory typed as the other folder, however spelled, is the data directory: the
// company-list box decides, and the safety copy is made, as with the original place.
TEST_F(Restore, TheDataDirectoryAsTheOtherFolderIsTheDataDirectory)
{
    const auto nameAB = [&](const QString& name) {
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, h), 0);
        CompanyRecord entry;
        entry.Name = name;
        entry.Active = entry.CodeUsed = 1;
        EXPECT_EQ(VmxPut(h, QStringLiteral("AB"), entry, WriteMode::Write), 0);
        VmxClose(h);
    };
    const auto listed = [&] { return contents(DataPath).value(QStringLiteral("DATAZ.ISD")); };
    nameAB(QStringLiteral("Azienda di prova"));
    const QString set = out.path() + QStringLiteral("/list.zip");
    ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}), set,
                             DataPath + QStringLiteral("Temp")),
              backup_zip::Done);
    const QStringList backedUpList = listed();
    const QStringList chartInSet = contents(DataPath).value(QStringLiteral("2011ABPC.ISD"));
    nameAB(QStringLiteral("Nome locale"));
    const QStringList localList = listed();
    ASSERT_NE(localList, backedUpList);

    const QString link = out.path() + QStringLiteral("/collegamento");
    ASSERT_TRUE(QFile::link(DataPath.chopped(1), link));
    const QString spellings[] = {DataPath, DataPath.chopped(1), link, link + u'/', QDir::current().relativeFilePath(DataPath)};
    for (const QString& spelling : spellings) {
        for (const bool withList : {false, true}) {
            EXPECT_EQ(RestoreBackup({set, DataPath, spelling, withList}), RestoreResult::Done) << spelling.toStdString();
            EXPECT_EQ(listed(), withList ? backedUpList : localList) << spelling.toStdString() << " " << withList;
            EXPECT_EQ(contents(DataPath).value(QStringLiteral("TMPDATAZ.ISD")), localList) << spelling.toStdString();
            EXPECT_EQ(contents(DataPath).value(QStringLiteral("2011ABPC.ISD")), chartInSet);
            nameAB(QStringLiteral("Nome locale"));
        }
    }
}

// The data directory itself may be reached through a link, as the user named it: it is followed.
TEST_F(Restore, ADataDirectoryReachedThroughALinkIsUsedAsNamed)
{
    const QString real = DataPath;
    const QString link = out.path() + QStringLiteral("/dati");
    ASSERT_TRUE(QFile::link(real.chopped(1), link));
    DataPath = link + u'/';
    EXPECT_EQ(RestoreBackup({backup(), DataPath, {}, true}), RestoreResult::Done);
    ArchiveHandle counters = 0;
    ASSERT_EQ(VmxOpen(DataPath + QStringLiteral("2011ABpr"), 0, 3, counters), 0);
    CounterRecord counter;
    counter.Value = 11;
    EXPECT_EQ(VmxPut(counters, QStringLiteral("mc"), counter, WriteMode::Write), 0);
    EXPECT_EQ(VmxClose(counters), 0);
    DataPath = real;
    QMap<QString, QStringList> now = contents(DataPath);
    EXPECT_TRUE(now.remove(QStringLiteral("TMPDATAZ.ISD")));
    EXPECT_TRUE(now.remove(QStringLiteral("TMPDATAZ.ISM")));
    EXPECT_NE(now.value(QStringLiteral("2011ABPR.ISD")), backedUp.value(QStringLiteral("2011ABPR.ISD")));
    now.remove(QStringLiteral("2011ABPR.ISD"));
    backedUp.remove(QStringLiteral("2011ABPR.ISD"));
    EXPECT_EQ(now, backedUp);
}

// An office's two accounts on one data directory the group shares (2775, umask 002). The first
// account's books hold two entries, posted after the backup it restores was made.
class RestoreInTheOffice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        ASSERT_TRUE(OfficePostingBooks(homes.path()));
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [this] {
            for (const ArchiveDefinition* common : {&ArchiveDefs::CompanyArchive, &ArchiveDefs::VatCodeArchive})
                if (CreateArchive(ArchiveFullName(*common), *common) != 0)
                    return false;
            return QDir().mkpath(DataPath + QStringLiteral("Temp"))
                && WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), true, false}), backup(),
                                  DataPath + QStringLiteral("Temp"))
                == backup_zip::Done
                && post() && post() && QDir().mkpath(saved());
        }));
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [this] { return copyFiles(DataPath, saved()); }));
        ASSERT_EQ(books(), (Books{8, 8}));
    }

    // The journal's lines and the counter "mc", as the first account reads them.
    struct Books {
        int lines = -1;
        int counter = -1;
        bool operator==(const Books&) const = default;
    };

    QString backup() const { return homes.path() + QStringLiteral("/copia.zip"); }
    QString saved() const { return homes.path() + QStringLiteral("/libri/"); }

    static bool copyFiles(const QString& from, const QString& to)
    {
        const QStringList files = QDir(from).entryList(QDir::Files | QDir::Hidden);
        return std::all_of(files.begin(), files.end(), [&](const QString& file) { return QFile::copy(from + file, to + file); });
    }

    // Posts one entry in this copy, as an account's copy of the program does.
    static bool post()
    {
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2011");
        const std::initializer_list<ArchiveDefinition> used{ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
                                                            ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive};
        const bool posted = OpenArchivesInSlots(used) && PostSampleEntry(FourLineEntry()) != 0;
        for (const ArchiveDefinition& archive : used)
            if (CatalogueEntry(archive).handle)
                VmxClose(CatalogueEntry(archive).handle);
        return posted;
    }

    // The books as they were before the restore, the first account's.
    void startOver()
    {
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [this] {
            for (const QFileInfo& entry : QDir(DataPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                if (entry.fileName() != QLatin1String("Temp") && !own_files::removeAll(entry.filePath()))
                    return false;
            }
            return copyFiles(saved(), DataPath);
        }));
    }

    Books books() const
    {
        const pid_t copy = ::fork();
        if (copy == 0) {
            if (!BecomeAccount(FirstAccount, homes.path()))
                ::_exit(255);
            CompanyCode = QStringLiteral("AB");
            CurrentYear = QStringLiteral("2011");
            QStringList lines;
            if (archive_dump::dump(ArchiveFullName(ArchiveDefs::JournalArchive), lines) != 0 || !OpenArchivesInSlots({ArchiveDefs::CounterArchive}))
                ::_exit(255);
            // Four lines to an entry, and no more than a few entries: both told in one exit status.
            ::_exit(int(lines.size() - 1) / 4 * 16 + ChosenCompany::counterValue(QStringLiteral("mc")) / 4);
        }
        int status = 0;
        if (::waitpid(copy, &status, 0) != copy || !WIFEXITED(status) || WEXITSTATUS(status) == 255)
            return {};
        return {WEXITSTATUS(status) / 16 * 4, WEXITSTATUS(status) % 16 * 4};
    }

    // The first account's restore, its copy killed at its rename `killAt`: true when it was killed.
    bool restoreKilledAt(int killAt)
    {
        const pid_t copy = ::fork();
        if (copy == 0) {
            if (!BecomeAccount(FirstAccount, homes.path()) || program_run_lock::takeAlone(DataPath) != ArchiveStatus::Ok)
                ::_exit(2);
            renamesBeforeKill = killAt;
            ::_exit(RestoreBackup({backup(), DataPath, {}, true}) == RestoreResult::Done ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        return WIFSIGNALED(status);
    }

    // A copy of `account` starts, as the program's start does up to the archives, and posts an
    // entry once it goes on: 0 when it posted, 10 when its start stopped with a message naming the
    // first account, another status otherwise.
    int startsAndPosts(uid_t account)
    {
        const pid_t copy = ::fork();
        if (copy == 0) {
            if (!BecomeAccount(account, homes.path()) || program_run_lock::join(DataPath) != ArchiveStatus::Ok)
                ::_exit(2);
            const QString stopped = FinishUnfinishedRestore();
            if (stopped.contains(QStringLiteral("dall'utente %1").arg(FirstAccount)))
                ::_exit(10);
            if (!stopped.isEmpty()) {
                std::fprintf(stderr, "told: %s\n", qPrintable(stopped));
                ::_exit(3);
            }
            ::_exit(post() ? 0 : 4);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(copy, &status, 0), copy);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    TempDataDir dir;
    QTemporaryDir homes{TestFolderTemplate()};
};

// The first account's copy is killed at each rename of its restore. The second account's start
// then finds the books untouched (the restore stopped before it began to swap files, or had ended),
// goes on and posts; or finds them half restored, or may, which it cannot finish: it says whose
// restore it is and opens nothing. The first account's next start finishes what was left, and
// posts. The books are then whole, with each entry posted since: never a mix, never an entry lost.
TEST_F(RestoreInTheOffice, AKilledRestoreStopsTheOtherAccountsStartUntilItsOwnerFinishesIt)
{
    int halfRestored = 0, mayHaveBegun = 0, untouched = 0, ended = 0;
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 200) << "the restore never got through";
        startOver();
        const bool killed = restoreKilledAt(killAt);
        const int second = startsAndPosts(SecondAccount);
        ASSERT_TRUE(second == 0 || second == 10) << "killed at " << killAt << ": " << second;
        ASSERT_EQ(startsAndPosts(FirstAccount), 0) << "killed at " << killAt;
        const Books now = books();
        if (second == 10 && now == Books{12, 12}) {
            ++mayHaveBegun;  // killed with the folder of the replaced files made, not yet the journal
        } else if (second == 10) {
            EXPECT_EQ(now, (Books{4, 4})) << "killed at " << killAt << ": the restore finished, then the first account's entry";
            ++halfRestored;
        } else if (now == Books{16, 16}) {
            ++untouched;
        } else {
            EXPECT_EQ(now, (Books{8, 8})) << "killed at " << killAt << ": the restore, then both entries";
            ++ended;
        }
        if (!killed)
            break;
    }
    EXPECT_GE(untouched, 1);
    EXPECT_LE(mayHaveBegun, 1);
    EXPECT_GE(halfRestored, 10);
    EXPECT_EQ(ended, 1);
}

} // namespace
