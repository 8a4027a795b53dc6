// The rebuild among other copies of the program and failing disks: it takes back nothing another
// copy posts, and a rebuild cut short by a kill or a failed write leaves the chart as it was.
#include "RebuildFixture.h"

#include "core/counters/PostingLock.h"
#include "core/isam/StatusReport.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"

#include <QFile>
#include <gmock/gmock.h>

#include <poll.h>
#include <sqlite3.h>

namespace {

class RebuildCopies : public RebuildFixture {
protected:
    // Fresh books whose progressives are all wrong, with entries of the year and one of the year
    // before; their rebuilt chart.
    void damagedBooks()
    {
        books.reset();
        books = std::make_unique<Books>();
        putChart({{"00101", 10}, {"00010", 10}, {"00001", 10}, {"00104", -10}, {"00020", -10}, {"00002", -10}},
                 {Money::fromCents(123456), Money::fromCents(7)});
        putLine(1, QStringLiteral("20101230"), QStringLiteral("00101"), 5, 0, 1);
        putLine(2, QStringLiteral("20101230"), QStringLiteral("00104"), 0, 5, 1);
        for (int entry = 3; entry < 40; entry += 3) {
            const QString date = QStringLiteral("201103%1").arg(entry % 28 + 1, 2, 10, QLatin1Char('0'));
            putLine(entry, date, QStringLiteral("00101"), entry * 1.25, 0, entry);
            putLine(entry + 1, date, QStringLiteral("00102"), 0.01, 0, entry);
            putLine(entry + 2, date, QStringLiteral("00103"), 0, entry * 1.25 + 0.01, entry);
        }
    }

    static int loggedReports()
    {
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
    }
};

// A write that fails anywhere in the rebuild leaves every account as it was and is reported once.
TEST_F(RebuildCopies, AFailedWriteLeavesTheChartAsItWas)
{
    FaultyDisk disk;
    damagedBooks();
    disk.countWrites();
    ASSERT_TRUE(rebuild().done);
    const int writes = disk.writesCounted();
    const QStringList rebuilt = dumpChart();
    expectProgressivesOfTheLines();
    ASSERT_GT(writes, 3);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            damagedBooks();
            const QStringList before = dumpChart();
            boxes.shown.clear();
            disk.failWrite(n, code);
            const RebuiltBalances failed = rebuild();
            disk.failWrite(0, SQLITE_OK);
            EXPECT_FALSE(failed.done);
            EXPECT_EQ(dumpChart(), before);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(loggedReports(), 1);
            EXPECT_TRUE(rebuild().done);
            EXPECT_EQ(dumpChart(), rebuilt);
        }
    }
}

// A read that fails anywhere in the rebuild, the journal's included, rewrites nothing and is
// reported once: progressives summed from part of the lines are never taken for the whole.
TEST_F(RebuildCopies, AFailedReadLeavesTheChartAsItWas)
{
    FaultyDisk disk;
    damagedBooks();
    ASSERT_TRUE(rebuild().done);
    const QStringList rebuilt = dumpChart();
    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("reads fail from read " + std::to_string(n));
        damagedBooks();
        const QStringList before = dumpChart();
        boxes.shown.clear();
        disk.failReads(n, SQLITE_IOERR_READ);
        const RebuiltBalances run = rebuild();
        disk.failReads(0, SQLITE_OK);
        if (run.done) {
            EXPECT_EQ(dumpChart(), rebuilt);
            break;
        }
        ++failures;
        EXPECT_EQ(dumpChart(), before);
        EXPECT_EQ(loggedReports(), 1);
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_TRUE(boxes.shown.back().text.startsWith(QStringLiteral("Errore: "))) << boxes.shown.back().text.toStdString();
    }
    EXPECT_GT(failures, 2);
}

// A copy killed at its first write, then at its second, and so on until it gets through: each
// time the chart is as it was or wholly rebuilt.
TEST_F(RebuildCopies, ACopyKilledAtEachWriteLeavesTheChartAsItWasOrRebuilt)
{
    damagedBooks();
    ASSERT_TRUE(rebuild().done);
    const QStringList rebuilt = dumpChart();
    int asBefore = 0, asRebuilt = 0;
    for (int step = 1; step < 200; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        damagedBooks();
        const QStringList before = dumpChart();
        const bool ended = CopyEndedWell(StartCopy([&] {
            FaultyDisk disk;
            disk.killAt(step);
            return OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}) && rebuild().done;
        }));
        const QStringList after = dumpChart();  // rolls back what the dead copy left
        EXPECT_TRUE(after == before || after == rebuilt) << after.join(u'\n').toStdString();
        (after == before ? asBefore : asRebuilt) += 1;
        if (ended)
            break;
    }
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asRebuilt, 0);
}

// Four copies post and revise entries while a fifth rebuilds ten times: after each rebuild, and at
// the end, every progressive equals the sums of the lines that count.
TEST_F(RebuildCopies, RebuildsAmongCopiesThatPostTakeNothingBack)
{
    constexpr int Copies = 4;
    std::vector<WorkerProcess> workers;
    int posted = 0;
    const auto count = [&](const QByteArray& line) {
        if (line.startsWith("P "))
            ++posted;
    };
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(books->dir.path()), QByteArray::number(copy), "40"}));
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("rebuild " + std::to_string(run + 1));
        // The copies post meanwhile: their output is waited for a moment between rebuilds.
        std::vector<struct pollfd> outs;
        for (const WorkerProcess& w : workers)
            outs.push_back({w.out, POLLIN, 0});
        poll(outs.data(), nfds_t(outs.size()), 20);
        for (WorkerProcess& w : workers)
            ReadWorkerLines(w, count, false);
        ASSERT_TRUE(rebuild().done);
        const PostingLock lock;
        ASSERT_TRUE(lock.acquired());
        expectProgressivesOfTheLines();
    }
    for (WorkerProcess& w : workers) {
        const int end = FinishWorkerProcess(w, count);
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }
    EXPECT_EQ(posted, Copies * 40);
    expectProgressivesOfTheLines();
    EXPECT_THAT(boxes.shown, ::testing::IsEmpty());
}

} // namespace
