// The counters of a definitive print, the marks of the lines it printed and the totals it keeps
// move together or not at all: a write that fails anywhere in their unit of work, or a copy of the
// program killed at any write of it, leaves "giornale" and "paggiorn" as they were (or, killed while the commit's
// journals went, both as after).
#include "JournalBookFixture.h"

#include "core/isam/ArchiveDump.h"
#include "support/FaultyDisk.h"
#include "support/KilledCopies.h"

#include <algorithm>
#include <csignal>
#include <functional>

#include <QDate>
#include <QFile>
#include <sqlite3.h>

namespace {

// Books whose next print takes pages an earlier version printed in, without their lines' numbers.
struct PagesTakenIn {
    const char* what;
    void (*put)();
    std::int32_t firstLine;  // of the print
    const char* day;         // it prints, the day after the book
    const char* next;        // the day after it
    const char* told;    // "giornprect" once told
    const char* toTell;  // and while still to tell
    const char* box;     // a part of the box
    const char* marked;  // a mark the lines it took without a number carry
    int markedLines;
};

class JournalBookFaults : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        putUnprinted();
    }
    // The two lines of 3 January, not printed for good.
    static void putUnprinted()
    {
        put({{1, "20110103", "1", "mg", "", "", "", "00101", 10, 0, "Dare"}, {2, "20110103", "1", "mg", "", "", "", "00102", 0, 10, "Avere"}});
    }
    static QStringList dumped(const ArchiveDefinition& archive)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(archive), lines), 0);
        return lines;
    }
    static QStringList counters() { return dumped(ArchiveDefs::CounterArchive); }
    static QStringList countersAndLines() { return counters() + dumped(ArchiveDefs::JournalArchive); }
    // A book an earlier version printed for good to 2 January, recorded by this version's first
    // change; then, on a workstation still on that version, printed for good to 4 January (lines 1
    // and 2), with an entry of 4 January registered (lines 3 and 4). Those pages may hold the lines
    // of 3 January, or those of 4 January, registered after the lines of 3 January were left behind
    // by a print to 3 January that held none: the next print takes all four as that print's, without
    // a number, and tells it.
    static void putPrintedAgainByEarlier()
    {
        clearJournal();
        setCounters(0, "20110102", 0);
        putUnprinted();
        put({{3, "20110104", "3", "mg", "", "", "", "00101", 5, 0, "Dare"}, {4, "20110104", "3", "mg", "", "", "", "00102", 0, 5, "Avere"}});
        ASSERT_TRUE(ChosenCompany::putCounter(EarlierJournalBookCounter, 2, QStringLiteral("20110102,0,0,0,0")));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 2, QStringLiteral("20110104")));
    }
    // The same book whose lines of 3 and 4 January all left the journal before this version took
    // in the earlier version's print to 4 January: those pages hold two lines the journal no
    // longer has.
    static void putPrintedAgainLinesGone()
    {
        putPrintedAgainByEarlier();
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        for (int key = 1; key <= 4; ++key)
            ASSERT_EQ(VmxDelete(journal, EightDigitKey(key)), 0);
        VmxClose(journal);
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 4));
    }
    // A book an earlier version printed for good to 3 January, lines 1-4, of which the journal holds
    // the two lines of 3 January alone: the print that records it, or marks it first after a change
    // recorded it, takes them without a number (the number 0 in their marks) and tells it.
    static void putFirstBookNoLongerItsPages()
    {
        clearJournal();
        setCounters(4, "20110103", 0);
        putUnprinted();
    }
    static std::vector<PagesTakenIn> pagesTakenIn()
    {
        return {{"a print an earlier version made after this version worked on the book", &putPrintedAgainByEarlier, 3, "05/01/2011",
                 "06/01/2011", "1500,1500;1,2,20110104,0", "1500,1500;1,2,20110104,4", "le 4 righe fino a quella data",
                 "| 201101040000000", 4},
                {"an earlier version's first book whose pages' lines the journal no longer holds", &putFirstBookNoLongerItsPages, 5,
                 "04/01/2011", "05/01/2011", "1000,1000;1,4,20110103,0", "1000,1000;1,4,20110103,2,2", "(righe mancanti: 2)",
                 "| 201101030000000", 2}};
    }
    // The book of 3 January with sheet numbers, following on from a book never printed.
    static JournalBookChoices firstDay()
    {
        JournalBookChoices run = choices("03/01/2011", "03/01/2011", 1, 1);
        run.definitive = true;
        return run;
    }
};

// Of a book never printed, and of one an earlier version printed for good to 2 January, whose
// record the print writes with its counters.
TEST_F(JournalBookFaults, AFailedWriteOfTheCountersRecordsNeitherAndIsReported)
{
    for (const char* printedTo : {"", "20110102"}) {
        SCOPED_TRACE(printedTo);
        setCounters(0, printedTo, 0);
        putUnprinted();
        FaultyDisk disk;
        disk.countWrites();
        ASSERT_EQ(PrintJournalBook(firstDay()), DefinitiveRun::Recorded);
        const int writes = disk.writesCounted();
        ASSERT_GT(writes, 2);
        EXPECT_EQ(ChosenCompany::counterText("giornprec"), *printedTo ? QStringLiteral("20110102,0,0,0,0") : QStringLiteral("none"));
        for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
            for (int n = 1; n <= writes; ++n) {
                SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
                setCounters(0, printedTo, 0);
                putUnprinted();
                const QStringList before = counters();
                const QStringList linesBefore = dumped(ArchiveDefs::JournalArchive);
                boxes.shown.clear();
                printer.printed.clear();
                disk.failWrite(n, code);
                EXPECT_EQ(PrintJournalBook(firstDay()), DefinitiveRun::Failed);
                disk.failWrite(0, SQLITE_OK);
                EXPECT_EQ(counters(), before);
                EXPECT_EQ(dumped(ArchiveDefs::JournalArchive), linesBefore) << "the lines are not marked printed";
                EXPECT_EQ(printer.printed.size(), 1u) << "the pages went out before the counters were written";
                ASSERT_FALSE(boxes.shown.empty());
                EXPECT_TRUE(boxes.shown.back().text.startsWith(QStringLiteral("Errore: "))) << boxes.shown.back().text.toStdString();

                // Nothing recorded and the locks given back: the same run follows on, and is recorded.
                boxes.shown.clear();
                EXPECT_EQ(PrintJournalBook(firstDay()), DefinitiveRun::Recorded);
                EXPECT_TRUE(boxes.shown.empty());
                EXPECT_EQ(counter("giornale").Value, 2);
                EXPECT_EQ(counter("paggiorn").Value, 1);
            }
        }
    }
}

// A book whose print kept its totals, its printed entry cancelled since: a write failing anywhere
// in the next print's unit of work leaves the totals kept, the counters and the marks as they were,
// and the run that then gets through carries the totals printed, not the lines left.
TEST_F(JournalBookFaults, AFailedWriteLeavesTheKeptTotalsAsTheyWere)
{
    FaultyDisk disk;
    ASSERT_EQ(PrintJournalBook(firstDay()), DefinitiveRun::Recorded);
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    ASSERT_EQ(VmxDelete(journal, EightDigitKey(1)), 0);
    ASSERT_EQ(VmxDelete(journal, EightDigitKey(2)), 0);
    VmxClose(journal);
    put({{3, "20110104", "3", "mg", "", "", "", "00101", 5, 0, "Dare"}, {4, "20110104", "3", "mg", "", "", "", "00102", 0, 5, "Avere"}});
    JournalBookChoices next = choices("04/01/2011", "04/01/2011", 3, 2);
    next.definitive = true;
    const QStringList before = counters();
    const QStringList linesBefore = dumped(ArchiveDefs::JournalArchive);

    int n = 1;
    for (; n < 500; ++n) {
        SCOPED_TRACE(QStringLiteral("fault at write %1").arg(n).toStdString());
        printer.printed.clear();
        disk.failWrite(n, SQLITE_FULL);
        const std::optional<DefinitiveRun> run = PrintJournalBook(next);
        disk.failWrite(0, SQLITE_OK);
        if (run == DefinitiveRun::Recorded)
            break;
        EXPECT_EQ(run, DefinitiveRun::Failed);
        EXPECT_EQ(counters(), before);
        EXPECT_EQ(dumped(ArchiveDefs::JournalArchive), linesBefore);
    }
    EXPECT_GT(n, 1) << "no write failed";
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_TRUE(PageLines(printer.printed[0]).contains(QStringLiteral("Dare : 15,00")));
    EXPECT_EQ(counter("giornale").Value, 4);
}

// A print that takes pages an earlier version printed in: the marks it gives their lines, the record
// of the lines it took without a number and of the pages still to tell move with its counters, or
// nothing does; past its own unit of work, the record that its pages were told fails, and they are
// told by the next print.
TEST_F(JournalBookFaults, AFailedWriteOfAPrintTakingPagesInRecordsNothing)
{
    for (const PagesTakenIn& c : pagesTakenIn()) {
        SCOPED_TRACE(c.what);
        c.put();
        JournalBookChoices next = choices(c.day, c.day, c.firstLine, 1);
        next.definitive = true;
        FaultyDisk disk;
        disk.countWrites();
        ASSERT_EQ(PrintJournalBook(next), DefinitiveRun::Recorded);
        const int writes = disk.writesCounted();
        ASSERT_GT(writes, 6);
        EXPECT_EQ(ChosenCompany::counterText(UntoldPagesCounter), QLatin1String(c.told));
        int n = 1;
        for (; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault at write %1 of %2").arg(n).arg(writes).toStdString());
            c.put();
            const QStringList before = countersAndLines();
            disk.failWrite(n, SQLITE_FULL);
            const std::optional<DefinitiveRun> run = PrintJournalBook(next);
            disk.failWrite(0, SQLITE_OK);
            if (run == DefinitiveRun::Recorded)
                break;
            EXPECT_EQ(run, DefinitiveRun::Failed);
            EXPECT_EQ(countersAndLines(), before);
        }
        ASSERT_LT(n, writes);
        EXPECT_EQ(ChosenCompany::counterText(UntoldPagesCounter), QLatin1String(c.toTell));
        EXPECT_EQ(dumped(ArchiveDefs::JournalArchive).filter(QLatin1String(c.marked)).size(), c.markedLines);
        boxes.shown.clear();
        JournalBookChoices after = choices(c.next, c.next, c.firstLine, 2);
        after.definitive = true;
        ASSERT_EQ(PrintJournalBook(after), DefinitiveRun::Recorded);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.contains(QLatin1String(c.box))) << boxes.shown[0].text.toStdString();
        EXPECT_EQ(ChosenCompany::counterText(UntoldPagesCounter), QLatin1String(c.told));
    }
}

TEST_F(JournalBookFaults, ACopyKilledAtEachWriteOfAPrintTakingPagesInRecordsAllOrNothing)
{
    for (const PagesTakenIn& c : pagesTakenIn()) {
        SCOPED_TRACE(c.what);
        c.put();
        const QString printedTo = counter("giornale").Text;
        const int lastLine = counter("giornale").Value;
        const int rolledBack = KillAtEachWriteUntilThrough(
            [&](int step) {
                return StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), "once", QByteArray::number(step)});
            },
            &JournalBookFaults::countersAndLines);
        EXPECT_GT(rolledBack, 6);
        EXPECT_EQ(counter("giornale").Value, lastLine);
        EXPECT_EQ(counter("giornale").Text, QDate::fromString(printedTo, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyyMMdd")));
        // Killed once its unit was made, before its box: the pages are still to tell.
        const QString untold = ChosenCompany::counterText(UntoldPagesCounter);
        EXPECT_TRUE(untold == QLatin1String(c.told) || untold == QLatin1String(c.toTell)) << untold.toStdString();
        EXPECT_EQ(dumped(ArchiveDefs::JournalArchive).filter(QLatin1String(c.marked)).size(), c.markedLines);
    }
}

// A copy killed at each write of a print that takes an earlier version's pages in without the
// numbers of their lines, or holding lines no longer in the journal, or tells of such pages a
// change took in, or of the earlier version's first book that plainly lacks lines: whatever it
// committed, the box it did not show comes with the next print; once shown and recorded so, it
// never comes again.
TEST_F(JournalBookFaults, ACopyKilledBeforeItsBoxLeavesItToTheNextPrint)
{
    const struct {
        const char* what;
        std::function<void()> put;
    } cases[] = {
        {"the print takes the pages in", [] { putPrintedAgainByEarlier(); }},
        {"a change took the pages in",
         [] {
             putPrintedAgainByEarlier();
             registerLines({{5, "20110105", "5", "mg", "", "", "", "00101", 1, 0, "Dare"}, {6, "20110105", "5", "mg", "", "", "", "00102", 0, 1, "Avere"}});
         }},
        {"the print takes in pages whose lines all left the journal", [] { putPrintedAgainLinesGone(); }},
        {"a change took in pages whose lines all left the journal",
         [] {
             putPrintedAgainLinesGone();
             registerLines({{5, "20110105", "5", "mg", "", "", "", "00101", 1, 0, "Dare"}, {6, "20110105", "5", "mg", "", "", "", "00102", 0, 1, "Avere"}});
             EXPECT_EQ(ChosenCompany::counterText(UntoldPagesCounter), QStringLiteral("0,0;1,2,20110104,0,2"));
         }},
        {"the earlier version's first book lacks lines",
         [] {
             clearJournal();
             setCounters(1, "20110103", 0);
             putUnprinted();
         }},
        {"the print records a first book whose pages' lines the journal no longer holds", [] { putFirstBookNoLongerItsPages(); }},
        {"a change recorded a first book whose pages' lines the journal no longer holds",
         [] {
             putFirstBookNoLongerItsPages();
             registerLines({{5, "20110104", "5", "mg", "", "", "", "00101", 1, 0, "Dare"}, {6, "20110104", "5", "mg", "", "", "", "00102", 0, 1, "Avere"}});
             EXPECT_EQ(ChosenCompany::counterValue(EarlierBookDeletionsCounter), 3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int step = 1;; ++step) {
            ASSERT_LT(step, 1000) << "never through";
            c.put();
            const QString printedTo = counter("giornale").Text;
            WorkerProcess worker =
                StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), "once", QByteArray::number(step)});
            bool shown = false;
            const int end = FinishWorkerProcess(worker, [&](const QByteArray& text) { shown = shown || text == "A"; });
            ASSERT_TRUE(end == 0 || end == 128 + SIGKILL) << WorkerEndText(worker, end);
            const bool recorded = counter("giornale").Text != printedTo;

            // The next print, of the next day.
            const QDate next = QDate::fromString(counter("giornale").Text, QStringLiteral("yyyyMMdd")).addDays(1);
            const QByteArray day = next.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
            JournalBookChoices run = choices(day.constData(), day.constData(), counter("giornale").Value + 1);
            run.definitive = true;
            boxes.shown.clear();
            ASSERT_EQ(PrintJournalBook(run), DefinitiveRun::Recorded);
            const auto told = std::count_if(boxes.shown.begin(), boxes.shown.end(),
                                            [](const auto& box) { return box.title == QStringLiteral("ATTENZIONE"); });
            if (!recorded || !shown) {
                EXPECT_EQ(told, 1) << "at step " << step << ": the box not shown comes with the next print";
            } else if (end == 0) {
                EXPECT_EQ(told, 0) << "at step " << step << ": told once";
            }
            const QString untold = ChosenCompany::counterText(UntoldPagesCounter);
            for (const QString& pages : untold.split(u';').mid(1))
                EXPECT_EQ(pages.section(u',', 3), QStringLiteral("0")) << "at step " << step << ": " << untold.toStdString();
            if (end == 0)
                break;
        }
    }
}

TEST_F(JournalBookFaults, ACopyKilledAtEachWriteLeavesTheCountersAsBeforeOrBothAsAfter)
{
    setCounters(0, "20110102", 0);  // the copy prints the next day: 3 January
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) {
            return StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), "once", QByteArray::number(step)});
        },
        &JournalBookFaults::counters);
    EXPECT_GT(rolledBack, 0);
    // Whatever run got through, or died with its commit made, moved both counters, and recorded
    // the earlier version's book, printed to 2 January, that it found.
    EXPECT_EQ(counter("giornale").Value, 2);
    EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110103"));
    EXPECT_EQ(counter("paggiorn").Value, 1);
    EXPECT_EQ(counter("giornprec").Value, 2);
    EXPECT_EQ(counter("giornprec").Text, QStringLiteral("20110102,0,0,0,0"));
}

} // namespace
