// Books printed for good before their lines were marked keep only "giornale" (and "paggiorn"):
// no mark in member 16 of any line, no "giornsegno", no "giornprog". The lines such a book printed
// are the first of those dated up to its date in key order, as many as its last number (all of
// them once entries were deleted), numbered in the book's order up to that number; every other
// line dated so far is a late line, printed once, first, by the next definitive print.
#include "JournalBookLateLines.h"

#include <algorithm>
#include <functional>

namespace {

// Each line of the journal dated up to `lastYmd`: its number in the book, from member 16; 0 for a
// line without a mark.
std::vector<int> BookNumbers(const char* lastYmd)
{
    std::vector<int> numbers;
    ArchiveHandle journal = 0;
    EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    VmxScan(journal, 0, QString(), line, [&](const QString&) {
        if (line.RegistrationDate <= QLatin1String(lastYmd)) {
            const bool marked = line.Reserved16.size() == 15 && line.Reserved16.toLongLong() > 0;
            numbers.push_back(marked ? line.Reserved16.mid(8).toInt() : 0);
        }
        return true;
    });
    VmxClose(journal);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<int> Range(int first, int last)
{
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers.push_back(n);
    return numbers;
}

class JournalBookUnmarked : public JournalBookLateLines {
public:
    using JournalBookLateLines::putLate;
    static void remove(std::initializer_list<int> numbers)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        for (int number : numbers)
            EXPECT_EQ(VmxDelete(journal, EightDigitKey(number)), 0);
        VmxClose(journal);
    }
    // The giroconto of 15 February (lines 3 and 4) revised to 300,00 as a revision leaves it: its
    // lines gone, the entry's new lines under the next keys, 31 and 32.
    static void reviseGiroconto()
    {
        remove({3, 4});
        put({{31, "20110215", "31", "mg", "000012", "20110214", "", "00101", 300, 0, "Giroconto"},
             {32, "20110215", "31", "mg", "000012", "20110214", "", "00103", 0, 300, "Giroconto"}});
    }
};

// A book printed for good to 31 March by an earlier version, with no change since: its lines are in
// it, numbered in its order up to its last number; the next definitive print goes on from them and
// records where each stands.
TEST_F(JournalBookUnmarked, ABookPrintedBeforeLinesWereMarkedGoesOnFromItsCounter)
{
    setCounters(7, "20110331", 0);
    const PrintedBook april = ReadPrintedBook(definitive("01/04/2011", "30/04/2011", 8));
    EXPECT_EQ(april.lines, QStringList({"0000008 20/04/2011", "0000009 20/04/2011"}));
    EXPECT_EQ(april.debit, QStringLiteral("2.480,50"));
    EXPECT_EQ(counter("giornsegno").Value, 1);
    EXPECT_EQ(ReadPrintedBook(trial("01/01/2011", "31/03/2011", 3)).lines,
              QStringList({"0000003 15/02/2011", "0000004 15/02/2011", "0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"}));
    putLate("20110315", 20, 50);
    EXPECT_EQ(ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 10)).lines, QStringList({"0000010 15/03/2011", "0000011 15/03/2011"}));
}

// Pages of such a book printed again, before and after the next definitive print: the lines it
// printed with their numbers and totals, never the lines posted since; a reprint for good moves
// nothing and leaves the book unmarked.
TEST_F(JournalBookUnmarked, AReprintGivesTheLinesTheBookPrintedNotThosePostedSince)
{
    setCounters(7, "20110331", 0);
    putLate("20110115", 20, 50);
    const QStringList quarter{"0000001 03/01/2011", "0000002 03/01/2011", "0000003 15/02/2011", "0000004 15/02/2011",
                              "0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"};
    const ReprintCase before[] = {
        {"the quarter", "01/01/2011", "31/03/2011", 1, quarter, "2.470,50"},
        {"from February", "01/02/2011", "31/03/2011", 3, quarter.mid(2), "2.470,50"},
        {"January", "01/01/2011", "31/01/2011", 1, quarter.mid(0, 2), "1.000,00"},
    };
    expectReprints(before);

    boxes.answers = {MessageResult::Yes};
    JournalBookChoices again = choices("01/01/2011", "31/03/2011", 1);
    again.definitive = true;
    printer.printed.clear();
    EXPECT_EQ(PrintJournalBook(again), DefinitiveRun::Recorded);
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(ReadPrintedBook(PageLines(printer.printed[0])).lines, quarter);
    EXPECT_EQ(counter("giornale").Value, 7);
    EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110331"));
    EXPECT_EQ(BookNumbers("20110331"), std::vector<int>(9, 0));

    definitive("01/04/2011", "30/04/2011", 8);
    const ReprintCase after[] = {
        {"the quarter", "01/01/2011", "31/03/2011", 1, quarter, "2.470,50"},
        {"April", "01/04/2011", "30/04/2011", 8, {"0000008 15/01/2011", "0000009 15/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"},
         "2.530,50"},
    };
    expectReprints(after);
}

struct Change {
    const char* what;
    int lastLine;  // "giornale" as the earlier version left it, to 31 March
    std::function<void()> apply;
    QStringList april;  // the next definitive print's lines
    const char* total;  // and its totals
    int firstMark;      // the lowest number a line of the book then carries
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.what;
}

const Change Changes[] = {
    {"lines posted since into the months printed", 7, [] { JournalBookUnmarked::putLate("20110115", 20, 50); },
     {"0000008 15/01/2011", "0000009 15/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50", 1},
    {"an entry printed deleted since", 7, [] { JournalBookUnmarked::remove({3, 4}); },
     {"0000008 20/04/2011", "0000009 20/04/2011"}, "2.230,00", 3},
    {"an entry printed revised since", 7, [] { JournalBookUnmarked::reviseGiroconto(); },
     {"0000008 20/04/2011", "0000009 20/04/2011"}, "2.530,00", 1},
    {"an entry revised then lines posted",
     7,
     [] {
         JournalBookUnmarked::reviseGiroconto();
         JournalBookUnmarked::putLate("20110115", 33, 50);
     },
     {"0000008 15/01/2011", "0000009 15/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.580,00", 1},
    // The lines posted first take the places of those deleted: the book's number of lines.
    {"an entry deleted then more lines posted",
     7,
     [] {
         JournalBookUnmarked::remove({3, 4});
         JournalBookUnmarked::putLate("20110115", 20, 50);
         JournalBookUnmarked::putLate("20110116", 22, 60);
     },
     {"0000008 16/01/2011", "0000009 16/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.340,00", 1},
    {"a book numbered from above 1", 12, [] {}, {"0000013 20/04/2011", "0000014 20/04/2011"}, "2.480,50", 6},
};

class JournalBookUnmarkedChanges : public JournalBookUnmarked, public ::testing::WithParamInterface<Change> {};

// The book printed to 31 March by an earlier version, then changed; April printed for good: a
// trial print first numbers as it does; every line dated up to April then carries its own number,
// never below 1, none twice, the last the book's; May takes no line again.
TEST_P(JournalBookUnmarkedChanges, LateLinesArePrintedOnceFirstAndTheOthersStayInTheBook)
{
    const Change& c = GetParam();
    setCounters(c.lastLine, "20110331", 0);
    c.apply();
    const QStringList aprilTrial = trial("01/04/2011", "30/04/2011", c.lastLine + 1);
    const QStringList aprilPages = definitive("01/04/2011", "30/04/2011", c.lastLine + 1);
    EXPECT_EQ(Lines(aprilTrial), Lines(aprilPages)) << "a trial print numbers as the definitive one";
    const PrintedBook april = ReadPrintedBook(aprilPages);
    EXPECT_EQ(april.lines, c.april);
    EXPECT_EQ(april.debit, QLatin1String(c.total));
    EXPECT_EQ(april.credit, QLatin1String(c.total));
    const int last = c.lastLine + int(c.april.size());
    EXPECT_EQ(counter("giornale").Value, last);
    EXPECT_EQ(BookNumbers("20110430"), Range(c.firstMark, last));

    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", last + 1));
    EXPECT_TRUE(may.lines.isEmpty());
    EXPECT_EQ(may.debit, QLatin1String(c.total));
    EXPECT_EQ(may.credit, QLatin1String(c.total));
    EXPECT_EQ(counter("giornale").Value, last);
}

INSTANTIATE_TEST_SUITE_P(Changes, JournalBookUnmarkedChanges, ::testing::ValuesIn(Changes),
                         [](const ::testing::TestParamInfo<Change>& info) {
    return QString::fromLatin1(info.param.what).replace(u' ', u'_').toStdString();
});

} // namespace
