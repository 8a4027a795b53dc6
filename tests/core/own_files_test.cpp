// The program's own files in a folder others can write: whatever stands at the name, a link, a
// second name of another file or a pipe, nothing outside the folder is changed or made.
#include "core/files/OwnFiles.h"
#include "core/isam/SqliteConnection.h"
#include "core/RunValues.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"
#include "shell/Startup.h"
#include "support/KilledCopies.h"
#include "support/NoRoomForFiles.h"
#include "support/OfficeAccounts.h"
#include "support/TempDataDir.h"
#include "support/TestSeed.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <linux/capability.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every folder and file under `folder`, files with their bytes.
QMap<QString, QByteArray> treeUnder(const QString& folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(QDir(folder).relativeFilePath(path), it.fileInfo().isDir() ? QByteArray("<folder>") : bytesOf(path));
    }
    return tree;
}

// Runs `calls`, which open the pipe `pipe` for reading among other things. Still at it after a
// deadline, they are kept waiting on the pipe: it is then opened for writing, which lets them go,
// and false comes back.
bool doneWithoutWaiting(const QString& pipe, const std::function<void()>& calls)
{
    std::mutex guard;
    std::condition_variable changed;
    bool done = false;
    bool waited = false;
    int writer = -1;
    std::thread deadline([&] {
        std::unique_lock<std::mutex> lock(guard);
        if (!changed.wait_for(lock, std::chrono::seconds(20), [&] { return done; })) {
            waited = true;
            writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        }
    });
    calls();
    {
        const std::lock_guard<std::mutex> lock(guard);
        done = true;
    }
    changed.notify_one();
    deadline.join();
    if (writer >= 0)
        ::close(writer);
    return !waited;
}

// While it lives, this process may not write a file whose modes refuse it, as any user but the
// system's administrator (whose right to pass over them is set aside when the tests run as it).
class NoRightOverModes {
public:
    NoRightOverModes()
    {
        ::syscall(SYS_capget, &m_header, m_kept);
        __user_cap_data_struct without[2] = {m_kept[0], m_kept[1]};
        without[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        ::syscall(SYS_capset, &m_header, without);
    }
    ~NoRightOverModes() { ::syscall(SYS_capset, &m_header, m_kept); }
    NoRightOverModes(const NoRightOverModes&) = delete;
    NoRightOverModes& operator=(const NoRightOverModes&) = delete;

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_kept[2] = {};
};

enum class Planted { LinkToFile, LinkToFolder, LinkToNothing, SecondName, Pipe };

struct Call {
    const char* what;
    std::function<bool(const QString& name)> run;
    bool folder;  // leaves a folder at the name, else a file holding "own"
};

// The two ways a whole file goes to a path the user chose: written at once, or by a library.
const std::function<bool(const QString&, const QByteArray&)> chosenPathWriters[] = {
    [](const QString& path, const QByteArray& bytes) { return own_files::replaceWhole(path, bytes, own_files::Reached::AsNamed); },
    [](const QString& path, const QByteArray& bytes) {
        own_files::WrittenAside file(path, own_files::Reached::AsNamed);
        if (!file.isValid())
            return false;
        writeBytes(file.path(), bytes);
        return file.commit();
    },
};

class OwnFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        outside = holder.path() + QStringLiteral("/outside");
        ASSERT_TRUE(QDir().mkpath(outside + QStringLiteral("/inner")));
        writeBytes(outside + QStringLiteral("/letter.txt"), "keep me\n");
        writeBytes(outside + QStringLiteral("/inner/notes.txt"), "and me\n");
        writeBytes(dir.path() + QStringLiteral("source"), "own");
        before = treeUnder(outside);
    }

    // Planted by another user of the folder where the test can give it to one, else by the user.
    void plant(Planted kind, const QString& at, bool byAnother = true)
    {
        const QByteArray name = QFile::encodeName(at);
        switch (kind) {
        case Planted::LinkToFile: ASSERT_TRUE(QFile::link(outside + QStringLiteral("/letter.txt"), at)); break;
        case Planted::LinkToFolder: ASSERT_TRUE(QFile::link(outside, at)); break;
        case Planted::LinkToNothing: ASSERT_TRUE(QFile::link(outside + QStringLiteral("/new.txt"), at)); break;
        case Planted::SecondName:
            ASSERT_EQ(::link(QFile::encodeName(outside + QStringLiteral("/letter.txt")).constData(), name.constData()), 0);
            break;
        case Planted::Pipe: ASSERT_EQ(::mkfifo(name.constData(), 0666), 0); break;
        }
        if (byAnother && CanBecomeAccounts()) {
            ASSERT_TRUE(GiveTo(at, SecondAccount));
        }
    }

    TempDataDir dir;
    QTemporaryDir holder{TestFolderTemplate()};  // on the data directory's disk, for second names
    QString outside;
    QMap<QString, QByteArray> before;
};

TEST_F(OwnFiles, WhateverStandsAtTheNameNothingOutsideChanges)
{
    const Call calls[] = {
        {"replaceWhole", [](const QString& name) { return own_files::replaceWhole(name, "own"); }, false},
        {"append", [](const QString& name) { return own_files::append(name, "own"); }, false},
        {"openForWriting",
         [](const QString& name) {
             const int fd = own_files::openForWriting(name, O_TRUNC);
             const bool written = fd >= 0 && ::write(fd, "own", 3) == 3;
             return ::close(fd) == 0 && written;
         },
         false},
        {"copyFile", [this](const QString& name) { return own_files::copyFile(dir.path() + QStringLiteral("source"), name); }, false},
        {"makeFolder", [](const QString& name) { return own_files::makeFolder(name); }, true},
        {"makeNewFolder", [](const QString& name) { return own_files::makeNewFolder(name); }, true},
    };
    const Planted kinds[] = {Planted::LinkToFile, Planted::LinkToFolder, Planted::LinkToNothing, Planted::SecondName, Planted::Pipe};
    int n = 0;
    for (const Call& call : calls) {
        for (const Planted kind : kinds) {
            // Folders are made only where a link stands: a file of that name is not the program's to remove.
            if (call.folder && (kind == Planted::SecondName || kind == Planted::Pipe))
                continue;
            const QString name = dir.path() + QStringLiteral("name%1").arg(++n);
            plant(kind, name);
            EXPECT_TRUE(call.run(name)) << call.what << " " << int(kind);
            EXPECT_EQ(treeUnder(outside), before) << call.what << " " << int(kind);
            EXPECT_FALSE(QFileInfo(name).isSymLink()) << call.what << " " << int(kind);
            if (call.folder)
                EXPECT_TRUE(QFileInfo(name).isDir()) << call.what << " " << int(kind);
            else
                EXPECT_EQ(bytesOf(name), "own") << call.what << " " << int(kind);
        }
    }
}

TEST_F(OwnFiles, RemovalsTakeLinksAsLinks)
{
    const QString tree = dir.path() + QStringLiteral("tree");
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/deeper")));
    writeBytes(tree + QStringLiteral("/deeper/mine.txt"), "mine");
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/to-folder")));
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/deeper/to-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/letter.txt"), tree + QStringLiteral("/to-file")));
    EXPECT_TRUE(own_files::removeAll(tree + u'/'));
    EXPECT_FALSE(own_files::present(tree));

    const QString link = dir.path() + QStringLiteral("link");
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_TRUE(own_files::removeAll(link + u'/'));
    EXPECT_TRUE(own_files::removeAll(link));
    EXPECT_FALSE(own_files::present(link));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/letter.txt"), link));
    EXPECT_TRUE(own_files::removeFile(link));
    EXPECT_FALSE(own_files::present(link));
    EXPECT_EQ(treeUnder(outside), before);
}

// Below the data directory no link is followed on the way to the name either; the data directory
// itself, and the folders of a path elsewhere, are followed as named.
TEST_F(OwnFiles, NoLinkOnTheWayBelowTheDataDirectoryIsFollowed)
{
    const QString via = dir.path() + QStringLiteral("via");
    ASSERT_TRUE(QFile::link(outside, via));
    EXPECT_FALSE(own_files::replaceWhole(via + QStringLiteral("/letter.txt"), "own"));
    EXPECT_FALSE(own_files::append(via + QStringLiteral("/letter.txt"), "own"));
    EXPECT_FALSE(own_files::removeFile(via + QStringLiteral("/letter.txt")));
    EXPECT_FALSE(own_files::removeAll(via + QStringLiteral("/inner")));
    EXPECT_FALSE(own_files::makeFolder(via + QStringLiteral("/made")));
    EXPECT_EQ(treeUnder(outside), before);

    const QString chosen = holder.path() + QStringLiteral("/chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    const QString link = holder.path() + QStringLiteral("/named");
    ASSERT_TRUE(QFile::link(chosen, link));
    EXPECT_TRUE(own_files::replaceWhole(link + QStringLiteral("/file"), "own"));
    EXPECT_EQ(bytesOf(chosen + QStringLiteral("/file")), "own");
    const QString dataLink = holder.path() + QStringLiteral("/data-link");
    ASSERT_TRUE(QFile::link(dir.path().chopped(1), dataLink));
    DataPath = dataLink + u'/';
    EXPECT_TRUE(own_files::replaceWhole(DataPath + QStringLiteral("file"), "own"));
    EXPECT_EQ(bytesOf(dir.path() + QStringLiteral("file")), "own");
    DataPath = dir.path();
}

// A working folder goes with what it holds; renamed away by another user and replaced by a link,
// its files still go to it, and only it is emptied.
TEST_F(OwnFiles, APrivateFolderIsReachedAndRemovedThroughItsDescriptor)
{
    {
        own_files::PrivateFolder folder(dir.path() + QStringLiteral("Temp"), QStringLiteral("backup-"));
        EXPECT_FALSE(folder.isValid());  // no such folder to make it in
    }
    ASSERT_TRUE(own_files::makeFolder(dir.path() + QStringLiteral("Temp")));
    {
        own_files::PrivateFolder folder(dir.path() + QStringLiteral("Temp"), QStringLiteral("backup-"));
        ASSERT_TRUE(folder.isValid());
        writeBytes(folder.path() + QStringLiteral("/0.isd"), "copy");
        const QStringList made = QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(made.size(), 1);
        EXPECT_TRUE(made.first().startsWith(QStringLiteral("backup-")));
        EXPECT_EQ(QFileInfo(dir.path() + QStringLiteral("Temp/") + made.first()).permissions() & 0x0077, 0);
    }
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    QString aside;
    {
        own_files::PrivateFolder folder(dir.path() + QStringLiteral("Temp"), QStringLiteral("backup-"));
        const QString name = QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).first();
        aside = dir.path() + QStringLiteral("aside");
        ASSERT_TRUE(QFile::rename(dir.path() + QStringLiteral("Temp/") + name, aside));
        ASSERT_TRUE(QFile::link(outside, dir.path() + QStringLiteral("Temp/") + name));
        writeBytes(folder.path() + QStringLiteral("/letter.txt"), "copy");
        EXPECT_EQ(bytesOf(aside + QStringLiteral("/letter.txt")), "copy");
    }
    EXPECT_EQ(treeUnder(outside), before);
    EXPECT_TRUE(QDir(aside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// A file a library writes by name, written aside: neither a link at its final name nor its private
// folder swapped for a link midway leads the write outside, and only a plain file written there is
// put in place, with the permissions of the file it replaces.
TEST_F(OwnFiles, AFileWrittenAsideLandsAtItsOwnName)
{
    ASSERT_TRUE(own_files::makeFolder(dir.path() + QStringLiteral("Temp")));
    const QString name = dir.path() + QStringLiteral("Temp/conti.xlsx");
    for (const Planted kind : {Planted::LinkToFile, Planted::LinkToNothing, Planted::Pipe}) {
        QFile::remove(name);
        plant(kind, name);
        own_files::WrittenAside file(name);
        ASSERT_TRUE(file.isValid());
        writeBytes(file.path(), "workbook");
        EXPECT_TRUE(file.commit()) << int(kind);
        EXPECT_FALSE(QFileInfo(name).isSymLink()) << int(kind);
        EXPECT_EQ(bytesOf(name), "workbook") << int(kind);
    }
    {
        own_files::WrittenAside file(name);
        const QString made = QFileInfo(file.folderPath()).symLinkTarget();
        ASSERT_TRUE(made.startsWith(dir.path() + QStringLiteral("Temp/.conti.xlsx-"))) << made.toStdString();
        ASSERT_TRUE(QFile::rename(made, dir.path() + QStringLiteral("aside")));
        ASSERT_TRUE(QFile::link(outside, made));
        writeBytes(file.path(), "second");
        ASSERT_TRUE(QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        EXPECT_TRUE(file.commit());
    }
    EXPECT_EQ(bytesOf(name), "second");
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(treeUnder(outside), before);
    {
        own_files::WrittenAside nothingWritten(name);
        EXPECT_FALSE(nothingWritten.commit());
        own_files::WrittenAside pipeWritten(name);
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipeWritten.path()).constData(), 0666), 0);
        EXPECT_FALSE(pipeWritten.commit());
    }
    EXPECT_EQ(bytesOf(name), "second");
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2)
        << "the file and the link left by the swap";
}

// Reading the program's files never waits on a pipe or a device at the name.
TEST_F(OwnFiles, ReadingNeverWaitsOnAPipe)
{
    const QString pipe = dir.path() + QStringLiteral("DATAZ.ISD-journal");
    plant(Planted::Pipe, pipe);
    int opened = 0, err = 0;
    bool read = true;
    ASSERT_TRUE(doneWithoutWaiting(pipe, [&] {
        opened = own_files::openForReading(pipe);
        err = errno;
        QByteArray bytes;
        read = own_files::readWhole(pipe, bytes);
    })) << "kept waiting on the pipe";
    EXPECT_EQ(opened, -1);
    EXPECT_EQ(err, ENXIO);
    EXPECT_FALSE(read);
    QByteArray bytes;
    EXPECT_FALSE(own_files::readWhole(outside, bytes));
    EXPECT_EQ(errno, EISDIR);
    ASSERT_TRUE(own_files::readWhole(outside + QStringLiteral("/letter.txt"), bytes));
    EXPECT_EQ(bytes, "keep me\n");
    EXPECT_FALSE(own_files::isPlainFile(pipe));
    EXPECT_TRUE(own_files::isPlainFile(dir.path() + QStringLiteral("source")));
}

// A second name of an outside file at an archive's journal name is nobody's journal: the archive
// is written without writing its journal pages there.
TEST_F(OwnFiles, ASecondNameAtAJournalsNameIsNoJournal)
{
    const QString archive = dir.path() + QStringLiteral("DATAZ.ISD");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite_connection::open(archive, db, true), 0);
    ASSERT_EQ(sqlite_connection::execute(db, "CREATE TABLE righe (testo TEXT)"), 0);
    sqlite3_close_v2(db);
    // Empty, it is no journal left to roll back, which SQLite would remove itself.
    const QString empty = outside + QStringLiteral("/vuoto.txt");
    writeBytes(empty, QByteArray());
    before = treeUnder(outside);
    ASSERT_EQ(::link(QFile::encodeName(empty).constData(), QFile::encodeName(archive + QStringLiteral("-journal")).constData()), 0);
    ASSERT_EQ(sqlite_connection::open(archive, db), 0);
    EXPECT_EQ(sqlite_connection::execute(db, "INSERT INTO righe VALUES ('nuova')"), 0);
    sqlite3_close_v2(db);
    EXPECT_EQ(treeUnder(outside), before);
}

TEST_F(OwnFiles, ANewFolderIsNotMadeOverAnother)
{
    const QString folder = dir.path() + QStringLiteral("creation");
    ASSERT_TRUE(QDir().mkpath(folder));
    writeBytes(folder + QStringLiteral("/left.txt"), "left by another");
    EXPECT_FALSE(own_files::makeNewFolder(folder));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/left.txt")), "left by another");
    EXPECT_TRUE(own_files::makeFolder(folder));
    writeBytes(dir.path() + QStringLiteral("file"), "a file");
    EXPECT_FALSE(own_files::makeFolder(dir.path() + QStringLiteral("file")));
    EXPECT_EQ(bytesOf(dir.path() + QStringLiteral("file")), "a file");
}

TEST_F(OwnFiles, ACopyFromALinkIsRefused)
{
    const QString link = dir.path() + QStringLiteral("link");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/letter.txt"), link));
    EXPECT_FALSE(own_files::copyFile(link, dir.path() + QStringLiteral("copy")));
    EXPECT_FALSE(own_files::present(dir.path() + QStringLiteral("copy")));
}

// On a full disk the old file stays as it was, no new one is made, and nothing is left beside
// them; a folder that is not there makes no file.
TEST_F(OwnFiles, AReplacementThatCannotBeWrittenLeavesTheOldFile)
{
    const QString path = dir.path() + QStringLiteral("2024ABBK.DAT");
    ASSERT_TRUE(own_files::replaceWhole(path, QByteArray(40000, 'a')));
    ASSERT_TRUE(own_files::replaceWhole(path, "01/02/2024\r\n"));
    {
        NoRoomForFiles full;
        EXPECT_FALSE(own_files::replaceWhole(path, QByteArray(40000, 'b')));
        EXPECT_FALSE(own_files::replaceWhole(dir.path() + QStringLiteral("new"), "text"));
    }
    EXPECT_EQ(bytesOf(path), "01/02/2024\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"2024ABBK.DAT", "source"}));
    EXPECT_FALSE(own_files::replaceWhole(dir.path() + QStringLiteral("missing-folder/file"), "text"));
}

// A path the user chose is followed as named: a link of the user's on the way below the data
// directory, and outside it a link at its last name, which leads the file to what the link names.
// Inside the data directory a link at the last name is replaced, never followed.
TEST_F(OwnFiles, APathTheUserChoseIsFollowedAsNamed)
{
    const QString chosen = holder.path() + QStringLiteral("/chosen");
    ASSERT_TRUE(QDir().mkpath(chosen));
    ASSERT_TRUE(QFile::link(chosen, dir.path() + QStringLiteral("Immagini")));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("Etichette")));
    writeBytes(chosen + QStringLiteral("/real.eti"), "old");
    ASSERT_TRUE(QFile::link(chosen + QStringLiteral("/real.eti"), chosen + QStringLiteral("/named.eti")));
    for (const auto& write : chosenPathWriters) {
        EXPECT_TRUE(write(dir.path() + QStringLiteral("Immagini/2024AB-A-1-00025-0.jpg"), "image"));
        EXPECT_EQ(bytesOf(chosen + QStringLiteral("/2024AB-A-1-00025-0.jpg")), "image");
        EXPECT_TRUE(write(chosen + QStringLiteral("/named.eti"), "layout"));
        EXPECT_TRUE(QFileInfo(chosen + QStringLiteral("/named.eti")).isSymLink());
        EXPECT_EQ(bytesOf(chosen + QStringLiteral("/real.eti")), "layout");
        const QString planted = dir.path() + QStringLiteral("Etichette/planted.eti");
        for (const bool byAnother : {false, CanBecomeAccounts()}) {
            QFile::remove(planted);
            plant(Planted::LinkToFile, planted, byAnother);
            EXPECT_EQ(write(planted, "layout"), !byAnother);
            EXPECT_EQ(QFileInfo(planted).isSymLink(), byAnother);
            EXPECT_EQ(treeUnder(outside), before);
        }
        EXPECT_EQ(bytesOf(planted), CanBecomeAccounts() ? "keep me\n" : "layout");
        writeBytes(chosen + QStringLiteral("/real.eti"), "old");
    }
}

// A path the user chose that leads into the data directory, through a link of the user's at its
// last name or on the way, stops at the first name there: a link of the user's at that name is
// replaced, one another user planted there refuses the path, and one planted on the way inside
// leads nowhere.
TEST_F(OwnFiles, APathTheUserChoseStopsInTheDataDirectory)
{
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("Temp")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("Temp/conti.txt"), holder.path() + QStringLiteral("/conti.txt")));
    ASSERT_TRUE(QFile::link(dir.path(), holder.path() + QStringLiteral("/dlink")));
    ASSERT_TRUE(QFile::link(dir.path() + QStringLiteral("Piantato/conti.txt"), holder.path() + QStringLiteral("/oltre.txt")));
    plant(Planted::LinkToFolder, dir.path() + QStringLiteral("Piantato"));
    for (const auto& write : chosenPathWriters) {
        for (const char* chosen : {"/conti.txt", "/dlink/Temp/conti.txt"}) {
            for (const bool byAnother : {false, CanBecomeAccounts()}) {
                const QString planted = dir.path() + QStringLiteral("Temp/conti.txt");
                QFile::remove(planted);
                plant(Planted::LinkToFile, planted, byAnother);
                EXPECT_EQ(write(holder.path() + QLatin1String(chosen), "NEW"), !byAnother) << chosen;
                EXPECT_EQ(QFileInfo(planted).isSymLink(), byAnother) << chosen;
                EXPECT_EQ(bytesOf(planted), byAnother ? "keep me\n" : "NEW") << chosen;
                EXPECT_EQ(treeUnder(outside), before) << chosen;
            }
        }
        EXPECT_FALSE(write(holder.path() + QStringLiteral("/oltre.txt"), "NEW"));
        EXPECT_EQ(treeUnder(outside), before);
    }
}

// A file the user may not write is not replaced, as a save helper refuses it: it stays as it was.
TEST_F(OwnFiles, AFileTheUserMayNotWriteIsNotReplaced)
{
    const QString path = holder.path() + QStringLiteral("/sola-lettura.eti");
    writeBytes(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    NoRightOverModes asAnyUser;
    errno = 0;
    EXPECT_FALSE(own_files::replaceWhole(path, "new", own_files::Reached::AsNamed));
    EXPECT_EQ(errno, EACCES);
    EXPECT_FALSE(own_files::WrittenAside(path, own_files::Reached::AsNamed).isValid());
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(QDir(holder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"outside", "sola-lettura.eti"}));
}

// A copy killed while it replaces the file, at whatever moment, leaves the old content or the new
// one, whole.
TEST_F(OwnFiles, AReplacementKilledAnywhereLeavesOneWholeFile)
{
    const QString path = dir.path() + QStringLiteral("2024ABBK.DAT");
    const QByteArray first(20000, 'a'), second(30000, 'b');
    ASSERT_TRUE(own_files::replaceWhole(path, first));
    for (int round = 0; round < 20; ++round) {
        int done[2];
        ASSERT_EQ(::pipe(done), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(done[0]);
            for (int i = 0;; ++i) {
                own_files::replaceWhole(path, i % 2 ? first : second);
                (void)!::write(done[1], "x", 1);
            }
        }
        ::close(done[1]);
        char seen[8];
        ASSERT_EQ(::read(done[0], seen, size_t(1 + round % 8)) > 0, true);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(done[0]);
        const QByteArray now = bytesOf(path);
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}

// Copies of the program saving a workbook in the data directory at once, killed at random moments:
// whenever it is read, the workbook at its name is one save whole. A killed save leaves at most its
// hidden folder beside it.
TEST_F(OwnFiles, AWorkbookSavedByCopiesKilledAnywhereStaysWhole)
{
    constexpr int Copies = 3;
    constexpr int PerCopy = 12;
    const QString path = dir.path() + QStringLiteral("Temp/conti.xlsx");
    ASSERT_TRUE(own_files::makeFolder(dir.path() + QStringLiteral("Temp")));
    const auto expectWhole = [&path] {
        sheet::SheetModel read;
        ASSERT_TRUE(sheet::readWorkbook(read, path));
        const QString first = read.cellText(1, 1);
        ASSERT_TRUE(first.startsWith(QStringLiteral("salvataggio "))) << first.toStdString();
        const int n = first.mid(12).toInt();
        for (int row = 2; row <= 40; ++row)
            ASSERT_EQ(read.cellText(row, 1), QString::number(n * 100 + row));
    };
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> next(Copies), left(Copies, PerCopy);
    for (int copy = 0; copy < Copies; ++copy)
        next[std::size_t(copy)] = copy * 1000;
    std::set<int> saved;
    int asked = Copies * PerCopy;
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, 12, random,
        [&](int copy) {
            // A copy through before every kill was made saves as many times again.
            if (left[std::size_t(copy)] == 0) {
                left[std::size_t(copy)] = PerCopy;
                asked += PerCopy;
            }
            return StartWorkerProcess(QStringLiteral("workbook-save-worker"),
                                      {QFile::encodeName(dir.path()), QByteArray::number(next[std::size_t(copy)]),
                                       QByteArray::number(left[std::size_t(copy)])});
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) != "S")
                return;
            saved.insert(words.value(1).toInt());
            next[std::size_t(copy)] = words.value(1).toInt() + 1;
            --left[std::size_t(copy)];
            expectWhole();
        });
    EXPECT_TRUE(run.failed.empty()) << run.failed.front();
    EXPECT_EQ(run.kills, 12);
    EXPECT_EQ(saved.size(), std::size_t(asked));
    expectWhole();
    for (const QString& name : QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name != QStringLiteral("conti.xlsx")) {
            EXPECT_TRUE(name.startsWith(QStringLiteral(".conti.xlsx-")) && QFileInfo(dir.path() + QStringLiteral("Temp/") + name).isDir())
                << name.toStdString();
        }
    }
    // The next start removes them.
    startup::ClearLeftovers();
    EXPECT_EQ(QDir(dir.path() + QStringLiteral("Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("conti.xlsx")});
}

// What the program makes is as writable by the group as the user's umask allows, as any file the
// user makes, whatever modes the library that wrote it gave it; a private folder stays the user's
// alone.
TEST_F(OwnFiles, WhatTheProgramMakesIsTheGroupsAsTheUmaskAllows)
{
    const mode_t kept = ::umask(0);
    const auto modeOf = [](const QString& path) {
        struct stat st = {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 07777;
    };
    for (const mode_t mask : {mode_t(002), mode_t(027)}) {
        ::umask(mask);
        const QString folder = dir.path() + QStringLiteral("Immagini-%1").arg(mask);
        ASSERT_TRUE(own_files::makeFolder(folder));
        EXPECT_EQ(modeOf(folder), 0777 & ~mask);
        ASSERT_TRUE(own_files::replaceWhole(folder + QStringLiteral("/2024AB.ISM"), "definizione"));
        EXPECT_EQ(modeOf(folder + QStringLiteral("/2024AB.ISM")), 0666 & ~mask);
        const int fd = own_files::openForWriting(folder + QStringLiteral("/eventi.log"));
        ASSERT_GE(fd, 0);
        ::close(fd);
        EXPECT_EQ(modeOf(folder + QStringLiteral("/eventi.log")), 0666 & ~mask);
        for (const auto reached : {own_files::Reached::Own, own_files::Reached::AsNamed}) {
            own_files::WrittenAside zip(folder + QStringLiteral("/copia.zip"), reached);
            ASSERT_TRUE(zip.isValid());
            EXPECT_EQ(modeOf(zip.folderPath()), 0700u);
            // As a library writes its scratch file, for itself alone.
            const int written = ::open(QFile::encodeName(zip.path()).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            ASSERT_GE(written, 0);
            ::close(written);
            QFile::remove(folder + QStringLiteral("/copia.zip"));
            ASSERT_TRUE(zip.commit());
            EXPECT_EQ(modeOf(folder + QStringLiteral("/copia.zip")), 0666 & ~mask);
        }
    }
    ::umask(kept);
}

} // namespace
