// Archives shared by several copies of the program: visibility, record locks, dead holders.
#include "core/isam/Isam.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <csignal>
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

} // namespace
