// A backup taken while other copies of the program post holds whole postings only: every entry
// with all its lines, the chart's progressives equal to the sums of the lines, the counter at the
// last line.
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/Money.h"
#include "maintenance/BackupZip.h"
#include "maintenance/RestoreBackup.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"
#include "support/WorkerProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <poll.h>

namespace {

// Four worker processes post to one company's year while the test zips its data folder three times
// to the same path. The last zip is restored into a second data folder, where the journal is read
// from end to end to rebuild three facts: the lines of each entry, the sums of each account, and
// the highest line key. The restored chart and counter must agree with these, which they cannot do
// if the zip caught a posting halfway.
const char* const Accounts[] = {"00101", "00102", "00103", "00104"};

TEST(BackupWhilePosting, HoldsWholePostingsOnly)
{
    TempDataDir dir;
    QTemporaryDir out;
    {
        ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"),
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive}};
        ASSERT_TRUE(ChosenCompany::putPostingChart());
    }
    std::vector<WorkerProcess> workers;
    for (int copy = 1; copy <= 4; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("posting-worker"),
                                             {QFile::encodeName(dir.path()), QByteArray::number(copy), QByteArray("40")}));
    // Each copy has posted before the backup begins, and goes on posting while it runs.
    for (WorkerProcess& w : workers) {
        bool posted = false;
        // A wake from poll may bring no complete line yet, so the wait ends on the first line
        // handed to the callback, not on the wake.
        while (!posted) {
            pollfd output{w.out, POLLIN, 0};
            poll(&output, 1, -1);
            ReadWorkerLines(w, [&](const QByteArray&) { posted = true; }, false);
        }
    }
    const QString zip = out.path() + QStringLiteral("/b.zip");
    // The set is gathered anew each round and written over the previous zip, so the restore below
    // sees the third backup.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(WriteBackupZip(GatherBackupSet(DataPath, {QStringLiteral("AB"), QStringLiteral("2011"), false, false}), zip,
                                 DataPath + QStringLiteral("Temp")),
                  backup_zip::Done);
    for (WorkerProcess& w : workers)
        EXPECT_EQ(FinishWorkerProcess(w, [](const QByteArray&) {}), 0) << WorkerEndText(w, 0);

    TempDataDir restored;
    ASSERT_EQ(RestoreBackup({zip, DataPath, {}, true}), RestoreResult::Done);
    // ArchiveFullName called with the archive alone takes the company and year from these globals,
    // so they are set before the opens.
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    ArchiveHandle journal = 0, chart = 0, counters = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, chart), 0);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, counters), 0);
    JournalLineRecord line;
    QString indexKey, primaryKey;
    std::map<QString, std::pair<Money, Money>> sums;
    std::map<int, int> linesOf;
    int lastLine = 0;
    while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, primaryKey, line) == 0) {
        lastLine = std::max(lastLine, primaryKey.toInt());
        ++linesOf[line.EntryNumber.toInt()];
        sums[line.AccountCode].first += Money::fromDouble(line.Debit);
        sums[line.AccountCode].second += Money::fromDouble(line.Credit);
    }
    // With an empty journal the loop over entries would check nothing, so at least one line is
    // required first.
    EXPECT_GT(lastLine, 0);
    // Every posting has four lines; an entry found with two, say, was cut by the backup.
    for (const auto& [entry, count] : linesOf)
        EXPECT_EQ(count, 4) << "entry " << entry;
    CounterRecord counter;
    ASSERT_EQ(VmxGet(counters, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, counter), 0);
    EXPECT_EQ(counter.Value, lastLine);
    // An account without journal lines gets a zero pair from the map, so its progressives must be
    // zero too.
    for (const char* code : Accounts) {
        AccountRecord account;
        ASSERT_EQ(VmxGet(chart, 0, ReadMode::Equal, QLatin1String(code), indexKey, primaryKey, account), 0);
        EXPECT_EQ(Money::fromDouble(account.ProgressiveDebit), sums[QLatin1String(code)].first) << code;
        EXPECT_EQ(Money::fromDouble(account.ProgressiveCredit), sums[QLatin1String(code)].second) << code;
    }
    for (ArchiveHandle* h : {&journal, &chart, &counters})
        VmxClose(*h);
}

} // namespace
