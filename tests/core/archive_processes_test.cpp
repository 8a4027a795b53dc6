// Archives shared by several copies of the program: visibility, record locks, dead holders.
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Counter : RecordOf<Counter> {
    static constexpr const char* Spec = "&,$";
    std::int32_t Value = 0;
    QString Text;
    static constexpr auto members() { return std::tuple{&Counter::Value, &Counter::Text}; }
};

std::int32_t readValue(const QString& name, const QString& key)
{
    ArchiveHandle h = 0;
    if (VmxOpen(name, 0, 3, h) != 0)
        return -1;
    Counter c;
    QString indexKey, primaryKey;
    const int status = VmxGet(h, 0, ReadMode::Equal, key, indexKey, primaryKey, c);
    VmxClose(h);
    return status == 0 ? c.Value : -1;
}

class SharedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.archive(QStringLiteral("pr"));
        ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, QStringLiteral("&,$")), 0);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
        Counter c;
        ASSERT_EQ(VmxPut(h, QStringLiteral("mc"), c, WriteMode::Insert), 0);
        VmxClose(h);
    }

    TempDataDir dir;
    QString name;
};

TEST_F(SharedArchive, LockedIncrementsOfEightProcessesLoseNothing)
{
    const QString archive = name;
    std::vector<pid_t> children;
    for (int p = 0; p < 8; ++p) {
        children.push_back(StartCopy([archive] {
            ArchiveHandle h = 0;
            if (VmxOpen(archive, 0, 3, h) != 0)
                return false;
            Counter c;
            QString indexKey, primaryKey;
            for (int i = 0; i < 200; ++i) {
                while (VmxLock(h, QStringLiteral("mc")) != 0) {
                }
                if (VmxGet(h, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, c) != 0)
                    return false;
                c.Value += 1;
                if (VmxPut(h, QStringLiteral("mc"), c, WriteMode::Replace) != 0 || VmxFlush(h) != 0)
                    return false;
                if (VmxUnlock(h, QStringLiteral("mc")) != 0)
                    return false;
            }
            return VmxClose(h) == 0;
        }));
    }
    for (pid_t pid : children)
        EXPECT_TRUE(CopyEndedWell(pid));
    EXPECT_EQ(readValue(name, QStringLiteral("mc")), 1600);
}

TEST_F(SharedArchive, LockOfAKilledProcessIsReleased)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const QString archive = name;
    const pid_t holder = fork();
    if (holder == 0) {
        ArchiveHandle h = 0;
        if (VmxOpen(archive, 0, 3, h) != 0 || VmxLock(h, QStringLiteral("mc")) != 0)
            _exit(1);
        const char byte = 'L';
        (void)!write(ready[1], &byte, 1);
        pause();  // holds the lock until killed
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);

    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    EXPECT_EQ(VmxLock(h, QStringLiteral("mc")), ArchiveStatus::Locked);
    EXPECT_EQ(VmxLock(h, QStringLiteral("other")), 0);  // only that key is reserved
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(VmxLock(h, QStringLiteral("mc")), 0);
    EXPECT_EQ(VmxUnlock(h, QStringLiteral("mc")), 0);
    VmxClose(h);
}

TEST_F(SharedArchive, AnotherProcessSeesEveryFlushedWrite)
{
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    Counter c;
    for (int i = 1; i <= 30; ++i) {
        c.Value = i;
        ASSERT_EQ(VmxPut(h, QStringLiteral("k%1").arg(i), c, WriteMode::Insert), 0);
    }
    ASSERT_EQ(VmxFlush(h), 0);
    const QString archive = name;
    const pid_t reader = StartCopy([archive] {
        ArchiveHandle r = 0;
        if (VmxOpen(archive, 0, 3, r) != 0)
            return false;
        Counter c;
        QString indexKey, primaryKey;
        int sum = 0;
        while (VmxGet(r, 0, ReadMode::Next, QString(), indexKey, primaryKey, c) == 0)
            sum += c.Value;
        return sum == 30 * 31 / 2;
    });
    EXPECT_TRUE(CopyEndedWell(reader));
    VmxClose(h);
}

// At every moment of a creation at which other copies can look, six copies opening the archive
// find it missing (and would wait to create it) or whole, never half made.
TEST(ArchiveCreation, CopiesOpeningDuringACreationFindItMissingOrWhole)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("nx"));
    FaultyDisk disk;
    int moments = 0;
    int seenHalfMade = 0;
    disk.setOnRelease([&] {
        ++moments;
        seenHalfMade += RunInCopies(6, [name](int) {
            ArchiveHandle h = 0;
            const std::int16_t status = VmxOpen(name, 0, 3, h);
            return status == ArchiveStatus::Missing || (status == 0 && VmxClose(h) == 0);
        });
    });
    ASSERT_EQ(VmxCreate(name, 10, 0, 0, 0, QStringLiteral("$,$,$,$,#,#")), 0);
    disk.setOnRelease(nullptr);
    EXPECT_GE(moments, 2);
    EXPECT_EQ(seenHalfMade, 0);
    ArchiveHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h), 0);
    VmxClose(h);
}

const QString Key = QStringLiteral("mc");  // the counter every archive here starts with

std::int16_t putValue(const QString& name, std::int32_t value)
{
    ArchiveHandle h = 0;
    std::int16_t status = VmxOpen(name, 0, 3, h);
    if (status != 0)
        return status;
    Counter c;
    c.Value = value;
    status = VmxPut(h, Key, c, WriteMode::Write);
    VmxClose(h);
    return status;
}

// An archive closed and opened again in one process reads as a fresh open would, whatever other
// copies did to it meanwhile, gives back its record locks at the close, and writes where its files
// now lie.

// What another copy does to an archive this copy closed, before or after, is what the next open reads.
TEST_F(SharedArchive, WhatOtherCopiesDidToAClosedArchiveIsWhatItsNextOpenReads)
{
    const struct {
        const char* what;
        std::function<bool(const QString&)> otherCopy;
        std::int32_t read;
    } cases[] = {
        {"rewritten", [](const QString& n) { return putValue(n, 2) == 0; }, 2},
        {"deleted",
         [](const QString& n) {
             ArchiveHandle h = 0;
             const bool deleted = VmxOpen(n, 0, 3, h) == 0 && VmxDelete(h, Key) == 0;
             VmxClose(h);
             return deleted;
         },
         -1},
        {"made anew", [](const QString& n) { return VmxKill(n) == 0 && VmxCreate(n, 10, 0, 0, 0, QString::fromLatin1(Counter::Spec)) == 0 && putValue(n, 3) == 0; }, 3},
    };
    for (const auto& c : cases) {
        for (const bool openMeanwhile : {false, true}) {
            ASSERT_EQ(putValue(name, 1), 0) << c.what;
            ArchiveHandle h = 0;
            ASSERT_EQ(VmxOpen(name, 0, 3, h), 0) << c.what;
            Counter read;
            QString indexKey, primaryKey;
            ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, Key, indexKey, primaryKey, read), 0) << c.what;
            if (!openMeanwhile)
                VmxClose(h);
            const QString archive = name;
            ASSERT_EQ(RunInCopies(1, [&](int) { return c.otherCopy(archive); }), 0) << c.what;
            if (openMeanwhile)
                VmxClose(h);
            EXPECT_EQ(readValue(name, Key), c.read) << c.what << (openMeanwhile ? ", closed after it" : ", closed before it");
        }
    }
}

TEST_F(SharedArchive, TheCloseGivesBackTheRecordLocksOfItsHandle)
{
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    ASSERT_EQ(VmxLock(h, Key), 0);
    VmxClose(h);
    const QString archive = name;
    EXPECT_EQ(RunInCopies(1, [&](int) {
                  ArchiveHandle other = 0;
                  return VmxOpen(archive, 0, 3, other) == 0 && VmxLock(other, Key) == 0;
              }),
              0);
}

// A connection kept for a file written since serves no open: it goes at the next close instead of
// holding its file open beside the new one.
TEST_F(SharedArchive, AConnectionKeptForAFileWrittenSinceIsLetGo)
{
    ArchiveHandle writer = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, writer), 0);
    const auto openFiles = [] { return QDir(QStringLiteral("/proc/self/fd")).count(); };
    uint afterFirst = 0;
    for (int i = 0; i < 20; ++i) {
        ASSERT_EQ(readValue(name, Key), 0) << i;
        // A record of its own page, so that the file's size tells the write apart.
        Counter grown;
        grown.Text = QString(5000, u'x');
        ASSERT_EQ(VmxPut(writer, QStringLiteral("g%1").arg(i), grown, WriteMode::Insert), 0) << i;
        if (i == 0)
            afterFirst = openFiles();
    }
    EXPECT_EQ(openFiles(), afterFirst);
    VmxClose(writer);
}

// A company's folder made aside and then put in place: the archives opened there before the move
// are written where they now lie.
TEST_F(SharedArchive, AnArchiveWhoseFolderMovedWritesWhereItNowLies)
{
    QDir(dir.path()).mkdir(QStringLiteral("aside"));
    const QString aside = dir.path() + QStringLiteral("aside/pr");
    ASSERT_EQ(VmxCreate(aside, 10, 0, 0, 0, QString::fromLatin1(Counter::Spec)), 0);
    ASSERT_EQ(putValue(aside, 4), 0);
    ASSERT_TRUE(QDir(dir.path()).rename(QStringLiteral("aside"), QStringLiteral("placed")));
    const QString placed = dir.path() + QStringLiteral("placed/pr");
    EXPECT_EQ(putValue(placed, 5), 0);
    EXPECT_EQ(readValue(placed, Key), 5);
}

// The files an open makes again when lost are made again at every open.
TEST_F(SharedArchive, AnOpenMakesALostDefinitionOrLockFileAgain)
{
    for (const char* ext : {archive_files::DefinitionExt, archive_files::LockExt}) {
        const QString file = archive_files::filePath(name, ext);
        ASSERT_EQ(readValue(name, Key), 0) << ext;
        ASSERT_TRUE(QFile::remove(file)) << ext;
        EXPECT_EQ(readValue(name, Key), 0) << ext;
        EXPECT_TRUE(QFile::exists(file)) << ext;
    }
}

} // namespace
