// Record locks taken all at once on a lock file, as a unit locking many records does, and given
// back around the keys still held.
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RecordLocks.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

enum class Take { Exclusive, Shared };

// Whether another copy of the program could take `key` on the lock file at `path` now.
bool freeForOthers(const QString& path, const QString& key, Take take = Take::Exclusive)
{
    return CopyEndedWell(StartCopy([=] {
        const int id = record_locks::acquireFile(path);
        return id >= 0
            && (take == Take::Shared ? record_locks::lockShared(id, key) : record_locks::lock(id, key)) == ArchiveStatus::Ok;
    }));
}

class EveryKey : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = dir.path() + QStringLiteral("prova.ISF");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        id = record_locks::acquireFile(path);
        ASSERT_GE(id, 0);
    }
    void TearDown() override { record_locks::releaseFile(id); }

    TempDataDir dir;
    QString path;
    int id = -1;
};

TEST_F(EveryKey, EveryKeyIsLockedUntilTheRangeGoesAndThenOnlyTheKeysStillHeld)
{
    ASSERT_EQ(record_locks::lock(id, QStringLiteral("tenuto")), ArchiveStatus::Ok);
    ASSERT_EQ(record_locks::lock(id, QStringLiteral("lasciato")), ArchiveStatus::Ok);
    ASSERT_EQ(record_locks::lockEveryKey(id), ArchiveStatus::Ok);
    ASSERT_EQ(record_locks::lock(id, QStringLiteral("preso dopo")), ArchiveStatus::Ok);
    ASSERT_EQ(record_locks::unlock(id, QStringLiteral("lasciato")), ArchiveStatus::Ok);
    for (const char* key : {"tenuto", "lasciato", "preso dopo", "mai preso"})
        EXPECT_FALSE(freeForOthers(path, QString::fromUtf8(key))) << key;

    ASSERT_EQ(record_locks::unlockEveryKey(id), ArchiveStatus::Ok);
    EXPECT_FALSE(freeForOthers(path, QStringLiteral("tenuto")));
    EXPECT_FALSE(freeForOthers(path, QStringLiteral("preso dopo")));
    EXPECT_TRUE(freeForOthers(path, QStringLiteral("lasciato")));
    EXPECT_TRUE(freeForOthers(path, QStringLiteral("mai preso")));
}

// Locking every key at once would make a key held shared exclusive: it is refused, and the key
// stays shared with the other copies.
TEST_F(EveryKey, AKeyHeldSharedStaysShared)
{
    ASSERT_EQ(record_locks::lockShared(id, QStringLiteral("condiviso")), ArchiveStatus::Ok);
    EXPECT_EQ(record_locks::lockEveryKey(id), ArchiveStatus::Locked);
    EXPECT_TRUE(freeForOthers(path, QStringLiteral("condiviso"), Take::Shared));
    EXPECT_FALSE(freeForOthers(path, QStringLiteral("condiviso")));
    EXPECT_TRUE(freeForOthers(path, QStringLiteral("altro")));
}

} // namespace
