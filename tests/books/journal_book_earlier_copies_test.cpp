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

#include <functional>
#include <map>
#include <set>

namespace {

class JournalBookEarlierCopies : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        ASSERT_TRUE(ChosenCompany::putPostingChart());
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::EntryRowArchive), ArchiveDefs::EntryRowArchive), 0);
    }
    // A two-line entry a day from 1 January to 31 March, and `more` lines after them; the last key.
    static int putDays(const std::vector<WrittenLine>& more = {})
    {
        std::vector<WrittenLine> lines;
        std::vector<QByteArray> dates;
        for (int day = 0; day < 90; ++day)
            dates.push_back(QDate(2011, 1, 1).addDays(day).toString(QStringLiteral("yyyyMMdd")).toLatin1());
        int number = 0;
        for (const QByteArray& date : dates) {
            lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00101", 10, 0, "Dare"});
            lines.push_back({++number, date.constData(), "", "mg", "", "", "", "00102", 0, 10, "Avere"});
        }
        for (WrittenLine line : more) {
            line.number = ++number;
            lines.push_back(line);
        }
        put(lines);
        EXPECT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), number));
        return number;
    }
    // A copy printing for good `days` days, day after day, while two post and revise entries, one
    // dated `late`, the other 15 February; then the rest of the half year printed here. How many
    // times each line number was printed.
    std::map<int, int> printWhileCopiesPost(const char* days, const char* late)
    {
        std::vector<WorkerProcess> workers;
        workers.push_back(StartWorkerProcess(QStringLiteral("book-worker"), {QFile::encodeName(dir.path()), days}));
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"), {QFile::encodeName(dir.path()), "0", "15", late}));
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
        JournalBookChoices rest = choices("01/04/2011", "30/06/2011", counter("giornale").Value + 1);
        rest.definitive = true;
        printer.printed.clear();
        EXPECT_EQ(PrintJournalBook(rest), DefinitiveRun::Recorded);
        EXPECT_EQ(printer.printed.size(), 1u);
        for (const QString& text : printer.printed.empty() ? QStringList() : PageLines(printer.printed[0])) {
            if (text.size() > 8 && text[7] == u' ' && text.left(7).toInt() > 0)
                ++printed[text.left(7).toInt()];
        }
        return printed;
    }
    // Each line of the journal with its key, and the number its mark gives it, if any.
    static void eachLine(const std::function<void(int key, const JournalLineRecord& line, int mark)>& visit)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        JournalLineRecord line;
        VmxScan(journal, 0, QString(), line, [&](const QString& key) {
            visit(key.toInt(), line, line.Reserved16.size() == 15 ? line.Reserved16.mid(8).toInt() : 0);
            return true;
        });
        VmxClose(journal);
    }
    // Every number from `first` to the book's last line printed, once.
    void expectEachNumberOnceFrom(const std::map<int, int>& printed, int first)
    {
        const int last = counter("giornale").Value;
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.begin()->first, first);
        EXPECT_EQ(printed.rbegin()->first, last);
        EXPECT_EQ(int(printed.size()), last - first + 1) << "no number skipped";
        for (const auto& [line, times] : printed)
            EXPECT_EQ(times, 1) << "line " << line;
    }
};

TEST_F(JournalBookEarlierCopies, WhicheverCopyComesFirstTheEarlierBookIsKeptAndEveryOtherLinePrintedOnce)
{
    // The earlier version's journal: a two-line entry a day from 1 January to 31 March, printed
    // for good to 31 January (62 lines), then an entry of 15 January registered after that print.
    const int earlierLastKey = putDays({{0, "20110115", "", "mg", "", "", "", "00101", 5, 0, "Tardiva"},
                                        {0, "20110115", "", "mg", "", "", "", "00102", 0, 5, "Tardiva"}});
    setCounters(62, "20110131", 3);
    const std::map<int, int> printed = printWhileCopiesPost("60", "10/01/2011");

    // Recorded once, from the lines the earlier version left, its late entry among them.
    EXPECT_EQ(counter("giornprec").Value, earlierLastKey);
    EXPECT_EQ(counter("giornprec").Text, QStringLiteral("20110131,62,64,31500,31500"));
    expectEachNumberOnceFrom(printed, 63);

    // No line of the earlier version's book carries a number; every other line carries one of
    // those printed, each its own.
    std::set<int> marks;
    int january = 0;
    eachLine([&](int key, const JournalLineRecord& line, int mark) {
        if (key <= earlierLastKey && line.RegistrationDate <= QLatin1String("20110131")) {
            EXPECT_TRUE(line.Reserved16.isEmpty()) << key;
            return;
        }
        january += key > earlierLastKey && line.RegistrationDate == QLatin1String("20110110");
        EXPECT_TRUE(printed.count(mark)) << key << " " << mark;
        EXPECT_TRUE(marks.insert(mark).second) << "number " << mark << " given twice";
    });
    EXPECT_GT(january, 0) << "lines this version registered into January were printed";
}

// A book this version printed for good to 31 January, then printed for good to 28 February by a
// workstation still on the earlier version, carried on by copies of this version at once: one
// prints it day after day from 1 March while two post and revise entries, one of them into
// February. Whichever copy finds that print first, February's lines it printed carry its numbers,
// none is printed again, and every line registered since is printed once, numbered on from it.
TEST_F(JournalBookEarlierCopies, WhicheverCopyFindsALaterEarlierPrintItsLinesAreNeverPrintedAgain)
{
    const int keysBefore = putDays();
    JournalBookChoices january = choices("01/01/2011", "31/01/2011", 1, 1);
    january.definitive = true;
    ASSERT_EQ(PrintJournalBook(january), DefinitiveRun::Recorded);
    ASSERT_EQ(counter("giornale").Value, 62);
    // The earlier version's February: 56 lines, 2 sheets.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 118, QStringLiteral("20110228")));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("paggiorn"), counter("paggiorn").Value + 2));
    const std::map<int, int> printed = printWhileCopiesPost("30", "10/02/2011");
    expectEachNumberOnceFrom(printed, 119);

    // February's lines as the earlier version left them carry its numbers in the book's order;
    // every other line one of those printed, each its own.
    std::set<int> marks;
    int february = 0;
    eachLine([&](int key, const JournalLineRecord& line, int mark) {
        EXPECT_TRUE(marks.insert(mark).second) << "number " << mark << " given twice";
        // January's and February's lines of the days: this version's numbers, then the earlier
        // version's, both in the book's order.
        if (key <= keysBefore && line.RegistrationDate <= QLatin1String("20110228")) {
            EXPECT_EQ(mark, key);
            return;
        }
        february += line.RegistrationDate == QLatin1String("20110210");
        EXPECT_TRUE(printed.count(mark)) << key << " " << mark;
    });
    EXPECT_GT(february, 0) << "lines this version registered into February were printed";
}

} // namespace
