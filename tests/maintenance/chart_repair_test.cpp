// The repair of the chart of accounts: copied whole through a fresh archive or left as it was,
// and the fixed accounts put back where they are missing.
#include "company/FixedAccounts.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/ArchiveFiles.h"
#include "core/money/Money.h"
#include "maintenance/ChartRepair.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <memory>

namespace {

class ChartRepair : public ::testing::Test {
protected:
    void SetUp() override { company = std::make_unique<ChosenCompany>(); }

    QString chart() const { return ArchiveFullName(ArchiveDefs::AccountArchive); }

    QStringList dump() const
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(chart(), lines), 0);
        return lines;
    }

    AccountRecord read(const QString& code)
    {
        QString indexKey, primaryKey;
        AccountRecord record;
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record), 0) << code.toStdString();
        return record;
    }

    // Runs the copy with the chart closed, as the index rebuild does, and opens it again.
    void copyChart()
    {
        VmxClose(AccountArchive.Handle);
        CopyChartThroughTemporaryArchive();
        ASSERT_EQ(VmxOpen(chart(), 0, 3, AccountArchive.Handle), 0);
    }

    // Thirty accounts whose balances need no rounding: a whole copy leaves the chart's dump as it is.
    static void putAccounts()
    {
        for (int i = 0; i < 30; ++i)
            ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("%1").arg(200 + i, 5, 10, QChar(u'0')), QStringLiteral("s"),
                                                  QStringLiteral("00001"), QStringLiteral("00010"), 10.5 + i, 0, 0));
    }

    // The writes and syncs of one whole copy, counted on `disk`.
    int writesOfACopy(FaultyDisk& disk)
    {
        disk.countWrites();
        copyChart();
        const int writes = disk.writesCounted();
        EXPECT_GT(writes, 5);
        return writes;
    }

    TempDataDir dir;
    std::unique_ptr<ChosenCompany> company;
    ScriptedMessagePresenter messages;
};

TEST_F(ChartRepair, CopyKeepsEveryRecordAndRoundsTheBalancesToFourDecimals)
{
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00101"), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010"),
                                          1234.56789, 1.23456789, 0));
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00102"), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010"),
                                          0.00025, 0, 0));
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00103"), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010"),
                                          -0.00015, 0, 0));
    const QStringList before = dump();
    copyChart();
    EXPECT_TRUE(messages.shown.empty());
    const QStringList after = dump();
    ASSERT_EQ(after.size(), before.size());

    const AccountRecord rounded = read(QStringLiteral("00101"));
    EXPECT_EQ(rounded.OpeningBalance, 1234.5679);
    EXPECT_EQ(rounded.ProgressiveDebit, 1.23456789);  // the progressives stay as they were
    EXPECT_EQ(rounded.ClosingBalance, FourDecimalAmount::fromDouble(1234.56789 + 1.23456789).toDouble());
    EXPECT_EQ(read(QStringLiteral("00102")).OpeningBalance, 0.0002);  // an exact half goes to the even digit
    EXPECT_EQ(read(QStringLiteral("00103")).OpeningBalance, -0.0002);
    // Names and the other indexes were rebuilt from the records.
    QString indexKey, primaryKey;
    AccountRecord byName;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, read(QStringLiteral("00102")).Name, indexKey, primaryKey, byName), 0);
    EXPECT_EQ(primaryKey, QStringLiteral("00102"));
    EXPECT_FALSE(archive_files::dataExists(DataPath + QStringLiteral("temppc")));

    // A second run finds nothing more to round and keeps the chart as the first left it.
    copyChart();
    EXPECT_EQ(dump(), after);
}

// Any failed write of the copy, wherever it falls, leaves the chart exactly as it was.
TEST_F(ChartRepair, AFailedWriteOfTheCopyLeavesTheChartAsItWas)
{
    putAccounts();
    const QStringList before = dump();
    FaultyDisk disk;
    const int writes = writesOfACopy(disk);
    EXPECT_EQ(dump(), before);
    for (int n = 1; n <= writes; n += std::max(1, writes / 12)) {
        messages.shown.clear();
        disk.failWrite(n, SQLITE_FULL);
        copyChart();
        EXPECT_EQ(dump(), before) << "write " << n;
        EXPECT_FALSE(messages.shown.empty()) << "write " << n;  // the failure was reported
    }
}

// A copy killed at any write, sync or file removal of the chart copy: the chart is as it was (the
// copy holds the same records), and the next start removes the temporary archive and its journal.
TEST_F(ChartRepair, TheNextStartRemovesWhatAKilledCopyLeft)
{
    putAccounts();
    const QStringList before = dump();
    FaultyDisk disk;
    const int writes = writesOfACopy(disk);
    const auto leftovers = [&] { return QDir(dir.path()).entryList({QStringLiteral("temppc*")}, QDir::Files); };
    RemoveChartCopyLeftover();
    ASSERT_EQ(leftovers(), QStringList());

    bool journalLeft = false;
    for (int n = 1; n <= writes; ++n) {
        SCOPED_TRACE("killed at write " + std::to_string(n));
        VmxClose(AccountArchive.Handle);
        AccountArchive.Handle = 0;
        const pid_t copy = StartCopy([&] {
            disk.killAt(n);
            CopyChartThroughTemporaryArchive();
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        journalLeft = journalLeft || leftovers().contains(QStringLiteral("TEMPPC.ISD-journal"));

        RemoveChartCopyLeftover();  // as the next start runs it
        EXPECT_EQ(leftovers(), QStringList());
        ASSERT_EQ(VmxOpen(chart(), 0, 3, AccountArchive.Handle), 0);
        EXPECT_EQ(dump(), before);
    }
    EXPECT_TRUE(journalLeft);
}

// A disk that stops giving back the chart's pages: the scan ends although every read fails at the
// same place, and the chart is not replaced by what was copied before.
TEST_F(ChartRepair, AReadFailingOverAndOverEndsTheScanAndLeavesTheChart)
{
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("%1").arg(200 + i, 5, 10, QChar(u'0')), QStringLiteral("s"),
                                              QStringLiteral("00001"), QStringLiteral("00010"), 10.5 + i, 0, 0));
    // A balance the copy would round: a chart replaced by the copy would not dump the same.
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00199"), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010"),
                                          1.23456, 0, 0));
    const QStringList before = dump();
    for (int n : {1, 2, 3, 5, 8, 13, 21}) {
        FaultyDisk disk;
        disk.failReads(n, SQLITE_IOERR_READ);
        VmxClose(AccountArchive.Handle);
        CopyChartThroughTemporaryArchive();
        disk.failReads(0, 0);
        ASSERT_EQ(VmxOpen(chart(), 0, 3, AccountArchive.Handle), 0) << "read " << n;
        EXPECT_EQ(dump(), before) << "read " << n;
    }
}

TEST_F(ChartRepair, MissingFixedAccountsComeBackAndPresentOnesStayAsTheyAre)
{
    for (const FixedAccount& fixed : FixedAccounts()) {
        AccountRecord account;
        FillFixedAccount(fixed, account);
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QString::fromLatin1(fixed.code), account, WriteMode::Write), 0);
    }
    AccountRecord renamed = read(QStringLiteral("00012"));
    renamed.Name = QStringLiteral("Iva vendite Società Forlì");
    renamed.OpeningBalance = 500;
    ASSERT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00012"), renamed, WriteMode::Write), 0);
    for (const char* gone : {"00001", "00008", "00025"})
        ASSERT_EQ(VmxDelete(AccountArchive.Handle, QString::fromLatin1(gone)), 0);
    AccountArchive.Write.Address = QStringLiteral("left in the write buffer");
    AccountArchive.Write.ClosingBalance = 77;

    RestoreFixedAccounts();

    for (const FixedAccount& fixed : FixedAccounts()) {
        const AccountRecord account = read(QString::fromLatin1(fixed.code));
        if (QLatin1String(fixed.code) == QLatin1String("00012"))
            continue;
        EXPECT_EQ(account.Name, QString::fromUtf8(fixed.name)) << fixed.code;
        EXPECT_TRUE(account.Address.isEmpty()) << fixed.code;
        EXPECT_EQ(account.ClosingBalance, 0) << fixed.code;
    }
    const AccountRecord kept = read(QStringLiteral("00012"));
    EXPECT_EQ(kept.Name, renamed.Name);
    EXPECT_EQ(kept.OpeningBalance, 500);
    const AccountRecord ivaDifferita = read(QStringLiteral("00025"));
    EXPECT_EQ(ivaDifferita.SortKey, QStringLiteral("000020000800025"));
    EXPECT_EQ(ivaDifferita.GroupTaggedName, QStringLiteral("ssIva ad esigibilità differita"));
    QString indexKey, primaryKey;
    AccountRecord none;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00007"), indexKey, primaryKey, none), ArchiveStatus::NotFound);
}

} // namespace
