// A book an earlier version printed for good, carried on by copies of this version at once: one
// prints it for good day after day while two post and revise entries, one of them into the month
// that version printed. Whichever copy works on the book first records it, from the lines that
// version left; no line of that version's book is printed or numbered, and every other line is
// printed once, numbered on from its count.
#include "JournalBookFixture.h"

#include "core/archives/ArchiveCatalog.h"
#include "support/WorkerProcess.h"

#include <QDate>
#include <QFile>

#include <map>
#include <set>

namespace {

class JournalBookEarlierCopies : public JournalBookFixture {};

TEST_F(JournalBookEarlierCopies, WhicheverCopyComesFirstTheEarlierBookIsKeptAndEveryOtherLinePrintedOnce)
{
    ASSERT_TRUE(ChosenCompany::putPostingChart());
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::EntryRowArchive), ArchiveDefs::EntryRowArchive), 0);
    // The earlier version's journal: a two-line entry a day from 1 January to 31 March, printed
    // for good to 31 January (62 lines), then an entry of 15 January registered after that print.
    std::vector<WrittenLine> lines;
    std::vector<QByteArray> dates;
    for (int day = 0; day < 90; ++day)
        dates.push_back(QDate(2011, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1());
    int number = 0;
    for (const QByteArray& date : dates) {
        lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00101", 10, 0, "Dare"});
        lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00102", 0, 10, "Avere"});
    }
    lines.push_back({++number, "20110115", "", "mg", "", "", "", "00101", 5, 0, "Tardiva"});
    lines.push_back({++number, "20110115", "", "mg", "", "", "", "00102", 0, 5, "Tardiva"});
    put(lines);
    const int earlierLastKey = number;
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), earlierLastKey));
    setCounters(62, "20110131", 3);

    std::vector<WorkerProcess> workers;
    workers.push_back(StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), "60"}));
    workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"), {QFile::encodeName(dir.path()), "0", "15", "10/01/2011"}));
    workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"), {QFile::encodeName(dir.path()), "1", "15", "15/02/2011"}));
    std::map<int, int> printed;
    for (WorkerProcess& worker : workers) {
        const int end = FinishWorkerProcess(worker, [&](const QByteArray& text) {
            const QList<QByteArray> words = text.split(' ');
            if (words.value(0) == "L")
                ++printed[words.value(1).toInt()];
        });
        EXPECT_EQ(end, 0) << WorkerEndText(worker, end);
    }
    // Then the rest of the half year, for the lines posted after the last day printed.
    const CounterRecord before = counter("giornale");
    JournalBookChoices rest = choices("01/04/2011", "30/06/2011", before.Value + 1);
    rest.definitive = true;
    ASSERT_EQ(PrintJournalBook(rest), DefinitiveRun::Recorded);
    ASSERT_EQ(printer.printed.size(), 1u);
    for (const QString& text : PageLines(printer.printed[0])) {
        if (text.size() > 8 && text[7] == u' ' && text.left(7).toInt() > 0)
            ++printed[text.left(7).toInt()];
    }

    // Recorded once, from the lines the earlier version left, its late entry among them.
    EXPECT_EQ(counter("giornprec").Value, earlierLastKey);
    EXPECT_EQ(counter("giornprec").Text, QStringLiteral("20110131,62,64,31500,31500"));
    const int last = counter("giornale").Value;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.begin()->first, 63);
    EXPECT_EQ(printed.rbegin()->first, last);
    EXPECT_EQ(int(printed.size()), last - 62) << "no number skipped";
    for (const auto& [line, times] : printed)
        EXPECT_EQ(times, 1) << "line " << line;

    // No line of the earlier version's book carries a number; every other line carries one of
    // those printed, each its own.
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    std::set<int> marks;
    int january = 0;
    VmxScan(journal, 0, QString(), line, [&](const QString& key) {
        const bool earlier = key.toInt() <= earlierLastKey && line.RegistrationDate <= QLatin1String("20110131");
        if (earlier) {
            EXPECT_TRUE(line.Reserved16.isEmpty()) << key.toStdString();
            return true;
        }
        january += key.toInt() > earlierLastKey && line.RegistrationDate == QLatin1String("20110110");
        const int mark = line.Reserved16.mid(8).toInt();
        EXPECT_EQ(line.Reserved16.size(), 15) << key.toStdString();
        EXPECT_TRUE(printed.count(mark)) << key.toStdString() << " " << mark;
        EXPECT_TRUE(marks.insert(mark).second) << "number " << mark << " given twice";
        return true;
    });
    VmxClose(journal);
    EXPECT_GT(january, 0) << "lines this version registered into January were printed";
}

} // namespace
