// Archives damaged on disk or cut short under the program: statuses, never a hang or a signal.
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "support/ProgramCopies.h"
#include "support/RecordsFilePages.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

constexpr const char* Spec = "x8$,$,#";

class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        name = dir.archive(QStringLiteral("mc"));
        dataPath = archive_files::filePath(name, archive_files::DataExt);
        fill();
    }

    // A fresh archive of 40 records.
    void fill()
    {
        ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QString::fromLatin1(Spec)), 0);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
        DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
        for (int i = 0; i < 40; ++i) {
            r.text(1) = QStringLiteral("D%1").arg(i % 5);
            r.text(2) = QStringLiteral("riga %1").arg(i);
            ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')), r, WriteMode::Insert), 0);
        }
        VmxClose(h);
    }

    std::pair<int, int> pageOf(const char* object) { return RecordsFilePageOf(dataPath, object); }

    void overwrite(qint64 at, const QByteArray& bytes) { ASSERT_TRUE(OverwriteRecordsFile(dataPath, at, bytes)); }

    TempDataDir dir;
    QString name;
    QString dataPath;
};

// One damaged spot in a leaf of the primary-key index: a later entry points back to an earlier key.
TEST_F(DamagedArchive, ScanOverADamagedIndexPageEndsWith14)
{
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    const auto [pageSize, root] = pageOf("sqlite_autoindex_records_1");
    ASSERT_GT(root, 1);
    const qint64 page = qint64(root - 1) * pageSize;
    QFile file(dataPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(page);
    const QByteArray header = file.read(8 + 2 * 40);
    file.close();
    ASSERT_EQ(quint8(header[0]), 0x0A);  // one leaf holds the whole index
    overwrite(page + 8 + 2 * 30, header.mid(8 + 2 * 2, 2));

    DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
    QString indexKey, primaryKey;
    std::int16_t status = 0;
    int steps = 0;
    VmxBOF(h, 0);
    while (steps < 1000 && (status = VmxGet(h, 0, ReadMode::Next, QString(), indexKey, primaryKey, r)) == 0)
        ++steps;
    EXPECT_EQ(status, ArchiveStatus::IoError);
    EXPECT_LE(steps, 40);
    VmxClose(h);

    // The dump tool stops too, and says so.
    QProcess tool;
    tool.start(toolsDir() + QStringLiteral("/archive-dump"), {name});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardError().contains("danneggiato"));
}

TEST_F(DamagedArchive, FileCutShortUnderAnOpenArchiveGives14NotASignal)
{
    for (const qint64 size : {qint64(0), qint64(50)}) {  // the header itself is cut
        const QString archive = name;
        const QString data = dataPath;
        const int failed = RunInCopies(1, [archive, data, size](int) {
            ArchiveHandle h = 0;
            if (VmxOpen(archive, 0, 3, h) != 0)
                return false;
            DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
            QString indexKey, primaryKey;
            if (VmxGet(h, 0, ReadMode::Next, QString(), indexKey, primaryKey, r) != 0)
                return false;
            if (!QFile::resize(data, size))
                return false;
            std::int16_t status = 0;
            for (int i = 0; i < 100 && status == 0; ++i)
                status = VmxGet(h, 0, ReadMode::Next, QString(), indexKey, primaryKey, r);
            const std::int16_t lookup = VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000001"), indexKey, primaryKey, r);
            return status == ArchiveStatus::IoError && lookup == ArchiveStatus::IoError;
        });
        EXPECT_EQ(failed, 0) << size;
        fill();
    }
}

// A damaged page of the secondary index, which a scan by key never reads, is found when the
// archive is first opened in a run (here the run of the dump tool).
TEST_F(DamagedArchive, DamageNoReadTouchesIsFoundAtTheFirstOpen)
{
    const auto [pageSize, root] = pageOf("ix1");
    ASSERT_GT(root, 1);
    overwrite(qint64(root - 1) * pageSize, QByteArray(1, char(0x55)));
    QProcess tool;
    tool.start(toolsDir() + QStringLiteral("/archive-dump"), {name});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
    EXPECT_TRUE(tool.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(tool.readAllStandardError().contains("danneggiato (stato 14)"));
}

// With a schedule set, the check of a large archive is put off past its first open in the run: the
// archive is read as it is until the check runs (or a write runs it first); damage found then fails
// every later call on it with 14, in every handle, and every later open. Below the size, the check
// runs at the open as without a schedule.
TEST_F(DamagedArchive, APutOffCheckThatFindsDamageFailsTheArchivesLaterCallsWith14)
{
    const auto [pageSize, root] = pageOf("ix1");
    ASSERT_GT(root, 1);
    overwrite(qint64(root - 1) * pageSize, QByteArray(1, char(0x55)));
    // Copies of the damaged archive, none opened yet in this run.
    const auto damagedCopy = [&](const char* prefix) {
        const QString copy = dir.archive(QLatin1String(prefix));
        for (const char* ext : {archive_files::DataExt, archive_files::DefinitionExt})
            EXPECT_TRUE(QFile::copy(archive_files::filePath(name, ext), archive_files::filePath(copy, ext)));
        return copy;
    };
    const QString damaged = damagedCopy("mz"), writtenFirst = damagedCopy("mx"), small = damagedCopy("my");
    const QString sound = dir.archive(QStringLiteral("tt"));
    ASSERT_EQ(VmxCreate(sound, 8, 0, 0, 0, QString::fromLatin1(Spec)), 0);

    int scheduled = 0;
    SetDeferredDamageChecks([&] { ++scheduled; }, 1);
    DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
    QString indexKey, primaryKey;
    ArchiveHandle h = 0, again = 0, other = 0;
    ASSERT_EQ(VmxOpen(damaged, 0, 3, h), 0);
    ASSERT_EQ(VmxOpen(damaged, 0, 3, again), 0);
    ASSERT_EQ(VmxOpen(sound, 0, 3, other), 0);
    EXPECT_EQ(scheduled, 1) << "one turn for all the checks put off";
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000003"), indexKey, primaryKey, r), 0);

    VmxRunDeferredChecks();
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000003"), indexKey, primaryKey, r), ArchiveStatus::IoError);
    EXPECT_EQ(VmxScan(again, 0, QString(), r, [](const QString&) { return true; }), ArchiveStatus::IoError);
    EXPECT_EQ(VmxPut(again, QStringLiteral("00000099"), r, WriteMode::Insert), ArchiveStatus::IoError);
    EXPECT_EQ(VmxLock(h, QStringLiteral("00000003")), ArchiveStatus::IoError);
    ArchiveHandle third = 0;
    EXPECT_EQ(VmxOpen(damaged, 0, 3, third), ArchiveStatus::IoError);
    EXPECT_EQ(VmxClose(h), 0);
    EXPECT_EQ(VmxClose(again), 0);
    // The sound archive, checked on the same turn, goes on.
    EXPECT_EQ(VmxPut(other, QStringLiteral("00000001"), r, WriteMode::Insert), 0);
    VmxClose(other);
    EXPECT_EQ(scheduled, 1);

    // A write before the turn runs the check at once and fails.
    ASSERT_EQ(VmxOpen(writtenFirst, 0, 3, h), 0);
    EXPECT_EQ(scheduled, 2);
    EXPECT_EQ(VmxDelete(h, QStringLiteral("00000003")), ArchiveStatus::IoError);
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00000004"), indexKey, primaryKey, r), ArchiveStatus::IoError);
    VmxClose(h);

    // Below the size the check runs at the open.
    SetDeferredDamageChecks([&] { ++scheduled; }, qint64(1) << 40);
    EXPECT_EQ(VmxOpen(small, 0, 3, h), ArchiveStatus::IoError);
    EXPECT_EQ(scheduled, 2);
    SetDeferredDamageChecks({}, 0);
}

TEST(ArchiveDefinitions, OversizedRecordsAreRefused)
{
    EXPECT_TRUE(FieldSpec::parse(QStringLiteral("A4096#")).has_value());
    for (const char* spec : {"A4097#", "A4000#,A97$", "A2000#,A2000#,A2000#", "A999999#"})
        EXPECT_FALSE(FieldSpec::parse(QString::fromLatin1(spec)).has_value()) << spec;
    EXPECT_FALSE(FieldSpec::parse(QString(5000, u'$')).has_value());

    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("zz"));
    EXPECT_EQ(VmxCreate(name, 8, 0, 0, 0, QStringLiteral("A3000#,A3000#")), ArchiveStatus::IoError);
    EXPECT_FALSE(archive_files::dataExists(name));

    // A definition damaged in both files of an archive is not trusted either.
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QStringLiteral("$")), 0);
    const QString huge = QStringLiteral("A4000#,A4000#,A4000#");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(archive_files::filePath(name, archive_files::DataExt).toUtf8().constData(), &db), SQLITE_OK);
    const QByteArray sql = "UPDATE meta SET value = '" + huge.toLatin1() + "' WHERE name = 'spec'";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(archive_files::writeDefinition(name, {8, huge}));
    ArchiveHandle h = 0;
    EXPECT_EQ(VmxOpen(name, 0, 3, h), ArchiveStatus::IoError);
}

} // namespace
