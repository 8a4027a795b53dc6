// The looks at the data directory's files once the start holds it go through the folder held: a
// folder another put at its name meanwhile gives no untrue cause (the books taken for ones this
// account may not change, an archive for a missing or damaged one).
#include "core/RunValues.h"
#include "core/archives/ArchivesNotWritable.h"
#include "core/archives/ProgramArchives.h"
#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The data directory held as the start holds it, then its name given to an empty folder of
// another's making, the folder held renamed aside; all put back at the end.
class SwappedAfterTheHold : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2011");
        for (const ArchiveDefinition& archive : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive})
            ASSERT_EQ(CreateArchive(ArchiveFullName(archive), archive), ArchiveStatus::Ok);
        own_files::holdDataFolder(::open(QFile::encodeName(DataPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), DataPath);
        named = QFile::encodeName(DataPath.chopped(1));
        ASSERT_EQ(::rename(named.constData(), (named + "-a-parte").constData()), 0);
        ASSERT_EQ(::mkdir(named.constData(), 0755), 0);
    }
    void TearDown() override
    {
        own_files::holdDataFolder(-1, QString());
        QDir(QFile::decodeName(named)).removeRecursively();
        ::rename((named + "-a-parte").constData(), named.constData());
        CompanyCode.clear();
        CurrentYear.clear();
    }

    static QString records(const ArchiveDefinition& archive)
    {
        return archive_files::filePath(ArchiveFullName(archive), archive_files::DataExt);
    }

    TempDataDir dir;
    QByteArray named;
};

} // namespace

TEST_F(SwappedAfterTheHold, TheBooksAreNotTakenForOnesThisAccountMayNotChange)
{
    const ArchivesNotWritable found = FindArchivesNotWritable(CompanyCode, CurrentYear);
    EXPECT_FALSE(found.any()) << qPrintable(found.archives.join(u','));
    EXPECT_FALSE(found.everyArchive);
}

TEST_F(SwappedAfterTheHold, SizeIdentityAccessAndFreeSpaceAreThoseOfTheFolderHeld)
{
    const QString chart = records(ArchiveDefs::AccountArchive);
    EXPECT_GT(held_looks::sizeOf(chart), 0);
    EXPECT_TRUE(held_looks::sameFile(chart, chart));
    EXPECT_FALSE(held_looks::sameFile(chart, records(ArchiveDefs::CounterArchive)));
    EXPECT_TRUE(held_looks::mayWrite(chart));
    EXPECT_TRUE(held_looks::mayWriteFolder(DataPath));
    EXPECT_FALSE(held_looks::onReadOnlyDisk(DataPath));
    EXPECT_EQ(held_looks::sizeOf(DataPath + QStringLiteral("nessuno.ISD")), -1);
}

TEST_F(SwappedAfterTheHold, AnEmptyFolderIsRemovedFromTheFolderHeld)
{
    ASSERT_EQ(::mkdir((named + "-a-parte/installazione").constData(), 0700), 0);
    ASSERT_EQ(::mkdir((named + "/installazione").constData(), 0700), 0);
    EXPECT_TRUE(held_looks::removeEmptyFolder(DataPath + QStringLiteral("installazione/")));
    EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(named + "-a-parte/installazione")));
    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(named + "/installazione")));
}
