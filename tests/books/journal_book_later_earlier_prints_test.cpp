// A workstation still on the earlier version prints the book for good after this version worked on
// it: "giornale" moves to where that version's print ended, and nothing else. This version takes
// that print into the book at the first change of the journal after it, or at its next print,
// whichever comes first, trial and definitive alike: the lines dated up to its date, printed by
// neither this version nor in the earlier version's first book, are that print's. Where those dated
// after where this version left the book are as many as it counts, they are its lines, numbered in
// the book's order, and those dated before are late lines; otherwise all of them are its lines
// without a number, told once, and its pages can't be printed again. No line is ever printed twice,
// none is lost from the numbers, and the totals count each line once.
#include "JournalBookLateLines.h"

#include <functional>

namespace {

// The earlier version's print for good to 31 March, ending at line 7: "giornale" alone.
void EarlierVersionPrintsMarch()
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 7, QStringLiteral("20110331")));
}

QString TakenWithoutNumbersText(int lines)
{
    return QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al 31/03/2011, fino alla riga 7, da una versione "
                          "precedente del programma dopo che questa versione vi aveva lavorato, e le registrazioni non corrispondono "
                          "alle righe di quella stampa: le %1 righe fino a quella data non stampate da questa versione sono state "
                          "prese come stampate da quella stampa. Verificare le registrazioni; una registrazione rivista sarà stampata "
                          "con la prossima stampa definitiva.")
        .arg(lines);
}

const QStringList MarchPages{"0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"};

// The book printed for good to 31 January by the earlier version (lines 1-2); what this version and
// the earlier one do up to the earlier version's print of March, and after it; then April printed
// for good by this version.
class LaterEarlierPrints;
struct LaterPrint {
    const char* what;
    std::function<void(LaterEarlierPrints&)> before;
    std::function<void(LaterEarlierPrints&)> after;
    QStringList april;       // the April print's lines
    const char* total;       // and its totals
    std::vector<int> marks;  // the numbers the lines dated up to April then carry, 0 for none
    int taken;               // the lines taken without a number, told once; 0: the print's lines matched
    QStringList march;       // March's pages printed again from line 5, as the journal still holds them
};

void PrintTo(const LaterPrint& c, std::ostream* out)
{
    *out << c.what;
}

class LaterEarlierPrints : public JournalBookLateLines {
public:
    using JournalBookLateLines::putEarlierVersionLate;
    using JournalBookLateLines::putLate;
    using JournalBookFixture::deleteLines;
    using JournalBookFixture::registerLines;
    using JournalBookLateLines::definitive;
    // This version's February, printed for good: lines 3-4.
    void printFebruary()
    {
        EXPECT_EQ(ReadPrintedBook(definitive("01/02/2011", "28/02/2011", 3)).lines.size(), 2);
    }
    // The March entry (lines 5-7) revised by this version: registered anew under keys 20-21.
    static void reviseMarch()
    {
        deleteLines({5, 6, 7});
        registerLines({{20, "20110310", "20", "fa", "000077", "20110305", "00004", "00102", 0, 1220, "Fattura rivista"},
                       {21, "20110310", "20", "fa", "000077", "20110305", "00004", "00103", 1220, 0, "Fattura rivista"}});
    }
};

class JournalBookLaterEarlierPrints : public LaterEarlierPrints, public ::testing::WithParamInterface<LaterPrint> {};
class LaterEarlierPrintTaken : public LaterEarlierPrints {};

const QStringList AprilLines{"0000008 20/04/2011", "0000009 20/04/2011"};

std::vector<int> Marks(std::initializer_list<int> numbers)
{
    std::vector<int> marks(numbers);
    std::sort(marks.begin(), marks.end());
    return marks;
}

const LaterPrint LaterPrints[] = {
    {"after this version printed February", [](LaterEarlierPrints& t) { t.printFebruary(); }, [](LaterEarlierPrints&) {}, AprilLines, "2.480,50",
     Numbers(2, 3, 9), 0, MarchPages},
    // Found by the change, so the entry of 15 March is none of that print's.
    {"after this version printed February, an entry of March registered after the print",
     [](LaterEarlierPrints& t) { t.printFebruary(); }, [](LaterEarlierPrints& t) { t.putLate("20110315", 20, 50); },
     {"0000008 15/03/2011", "0000009 15/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50", Numbers(2, 3, 11), 0, MarchPages},
    // Dated before that print's range, the entry of 20 January is none of its lines.
    {"after this version printed February, an entry of January registered before the print",
     [](LaterEarlierPrints& t) {
         t.printFebruary();
         t.putLate("20110120", 20, 50);
     },
     [](LaterEarlierPrints&) {}, {"0000008 20/01/2011", "0000009 20/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50",
     Numbers(2, 3, 11), 0, MarchPages},
    // Where this version left the book is kept, also by a print without lines: the entry of 3
    // March, dated before that print's range, is none of its lines.
    {"after this version printed to 5 March without a line, an entry of 3 March registered before the print",
     [](LaterEarlierPrints& t) {
         t.printFebruary();
         t.definitive("01/03/2011", "05/03/2011", 5);
         t.putLate("20110303", 20, 50);
     },
     [](LaterEarlierPrints&) {}, {"0000008 03/03/2011", "0000009 03/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50",
     Numbers(2, 3, 11), 0, MarchPages},
    // The change that revises it took that print in first: the entry's old lines were on its pages
    // and stay in the totals; registered anew, it is a late line, printed once and counted again.
    {"after this version printed February, the entry of that print revised by this version",
     [](LaterEarlierPrints& t) { t.printFebruary(); }, [](LaterEarlierPrints&) { LaterEarlierPrints::reviseMarch(); },
     {"0000008 10/03/2011", "0000009 10/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "3.700,50", Marks({0, 0, 3, 4, 8, 9, 10, 11}),
     0, {}},
    // Under a key above every key the journal had when this version left the book, the entry of 20
    // March is on no page of that print, which holds the lines the journal had then: a late line.
    {"after this version printed February, an entry the earlier version registered after its print",
     [](LaterEarlierPrints& t) { t.printFebruary(); },
     [](LaterEarlierPrints& t) { t.putEarlierVersionLate("20110320", 20, 50); },
     {"0000008 20/03/2011", "0000009 20/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50", Numbers(2, 3, 11), 0,
     MarchPages},
    // This version's first change recorded the earlier version's book; that version then printed
    // February and March.
    {"after this version's first change", [](LaterEarlierPrints& t) { t.putLate("20110120", 20, 50); },
     [](LaterEarlierPrints& t) { t.putLate("20110325", 22, 60); },
     {"0000008 20/01/2011", "0000009 20/01/2011", "0000010 25/03/2011", "0000011 25/03/2011", "0000012 20/04/2011",
      "0000013 20/04/2011"},
     "2.590,50", Numbers(2, 3, 13), 0, MarchPages},
    // The entry of 20 January, dated before that print's range, is none of its lines; nor is the
    // entry of 15 February, registered after every line the journal had at this version's change.
    {"after this version's first change, an entry the earlier version registered after its print",
     [](LaterEarlierPrints& t) { t.putLate("20110120", 20, 50); },
     [](LaterEarlierPrints& t) { t.putEarlierVersionLate("20110215", 22, 30); },
     {"0000008 20/01/2011", "0000009 20/01/2011", "0000010 15/02/2011", "0000011 15/02/2011", "0000012 20/04/2011",
      "0000013 20/04/2011"},
     "2.560,50", Numbers(2, 3, 13), 0, MarchPages},
};

// April printed for trial, then for good: the same lines, none of that print's; its lines carry
// their numbers, or none; what could not be told is told once; May takes no line again; March's
// pages print again from line 5 as that print numbered them, or are refused.
TEST_P(JournalBookLaterEarlierPrints, TheBookGoesOnFromThatPrintWithNoLinePrintedTwice)
{
    const LaterPrint& c = GetParam();
    setCounters(2, "20110131", 0);
    c.before(*this);
    EarlierVersionPrintsMarch();
    c.after(*this);
    const QStringList aprilTrial = trial("01/04/2011", "30/04/2011", 8);
    EXPECT_TRUE(boxes.shown.empty()) << "a trial print is not refused";
    const QStringList aprilPages = definitive("01/04/2011", "30/04/2011", 8);
    EXPECT_EQ(Lines(aprilTrial), Lines(aprilPages)) << "a trial print numbers as the definitive one";
    const PrintedBook april = ReadPrintedBook(aprilPages);
    EXPECT_EQ(april.lines, c.april);
    EXPECT_EQ(april.debit, QLatin1String(c.total));
    EXPECT_EQ(april.credit, QLatin1String(c.total));
    const int last = 7 + int(c.april.size());
    EXPECT_EQ(counter("giornale").Value, last);
    EXPECT_EQ(BookNumbers("20110430"), c.marks);
    if (c.taken > 0) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, TakenWithoutNumbersText(c.taken));
        EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ATTENZIONE"));
    } else {
        EXPECT_TRUE(boxes.shown.empty());
    }

    boxes.shown.clear();
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", last + 1));
    EXPECT_TRUE(boxes.shown.empty()) << "told once";
    EXPECT_TRUE(may.lines.isEmpty());
    EXPECT_EQ(may.debit, QLatin1String(c.total));

    preview.shown.clear();
    JournalBookChoices march = choices("01/03/2011", "31/03/2011", 5);
    march.options.preview = true;
    PrintJournalBook(march);
    if (c.taken > 0) {
        EXPECT_TRUE(preview.shown.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, RefusedText("31/03/2011", 7));
    } else {
        ASSERT_EQ(preview.shown.size(), 1u);
        EXPECT_EQ(ReadPrintedBook(PageLines(preview.shown[0])).lines, c.march);
    }
}

INSTANTIATE_TEST_SUITE_P(LaterPrints, JournalBookLaterEarlierPrints, ::testing::ValuesIn(LaterPrints),
                         [](const ::testing::TestParamInfo<LaterPrint>& info) {
    return QString::fromLatin1(info.param.what).replace(u' ', u'_').replace(u',', u'_').replace(u'\'', u'_').toStdString();
});

// A line that print took without a number, revised as the box says: registered anew, printed once,
// first, by the next definitive print; its old lines leave the totals, which count the entry once.
// The earlier version registers an entry of 10 March and prints March, then registers one of 20
// March: its pages may hold either, printed by one print or by two, the second to 31 March.
TEST_F(LaterEarlierPrintTaken, ALineTakenWithoutANumberRevisedIsPrintedAndCountedOnce)
{
    setCounters(2, "20110131", 0);
    printFebruary();
    put(lateEntry("20110310", 20, 40));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 9, QStringLiteral("20110331")));
    putEarlierVersionLate("20110320", 22, 50);
    const PrintedBook april = ReadPrintedBook(definitive("01/04/2011", "30/04/2011", 10));
    EXPECT_EQ(april.lines, QStringList({"0000010 20/04/2011", "0000011 20/04/2011"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(QStringLiteral("le 7 righe fino a quella data"))) << boxes.shown[0].text.toStdString();
    deleteLines({22, 23});
    registerLines(lateEntry("20110320", 40, 45));
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 12));
    EXPECT_EQ(may.lines, QStringList({"0000012 20/03/2011", "0000013 20/03/2011"}));
    EXPECT_EQ(ShownCents(may.debit) - ShownCents(april.debit), -500) << "the entry's old 50,00 out, its 45,00 printed";
    EXPECT_EQ(may.credit, may.debit);
}

// The change that finds that print takes it into the book in its own unit of work, before its own
// lines: the lines numbered as that print's, and its totals kept after the book's. A later print of
// the earlier version is found anew from there.
TEST_F(LaterEarlierPrintTaken, AChangeTakesThePrintIntoTheBookBeforeItsOwnLines)
{
    setCounters(2, "20110131", 0);
    printFebruary();
    EarlierVersionPrintsMarch();
    putLate("20110315", 20, 50);
    EXPECT_EQ(BookNumbers("20110331"), Marks({0, 0, 0, 0, 3, 4, 5, 6, 7}));
    EXPECT_EQ(counter("giornprog").Value, 7);
    EXPECT_EQ(counter("giornprog").Text, QStringLiteral("1,2,100000,100000;3,4,125050,125050;5,7,247050,247050"));
    EXPECT_EQ(counter("giornale").Value, 7) << "the print's own counter stays as it left it";

    // April printed for good by the earlier version: the entry of 15 March, registered after the
    // March print, is dated before its range and none of its lines.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 9, QStringLiteral("20110430")));
    putLate("20110501", 30, 5);
    EXPECT_EQ(counter("giornprog").Value, 9);
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 10));
    EXPECT_EQ(may.lines, QStringList({"0000010 15/03/2011", "0000011 15/03/2011", "0000012 01/05/2011", "0000013 01/05/2011"}));
    EXPECT_EQ(may.debit, QStringLiteral("2.535,50"));
    EXPECT_TRUE(boxes.shown.empty());
}

// A change that finds that print with its lines matching, then revises one of its entries: the
// entry's old lines stay on its pages and in its totals, its new lines are late lines, and nothing
// is told.
TEST_F(LaterEarlierPrintTaken, AnEntryOfThatPrintRevisedOnceFoundIsPrintedOnceAndNothingIsTold)
{
    setCounters(2, "20110131", 0);
    printFebruary();
    // The earlier version registers an entry of 20 March, then prints March: lines 5-9.
    put(lateEntry("20110320", 11, 40));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 12));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 9, QStringLiteral("20110331")));
    deleteLines({11, 12});
    registerLines(lateEntry("20110320", 20, 40));
    boxes.shown.clear();
    const PrintedBook april = ReadPrintedBook(definitive("01/04/2011", "30/04/2011", 10));
    EXPECT_EQ(april.lines, QStringList({"0000010 20/03/2011", "0000011 20/03/2011", "0000012 20/04/2011", "0000013 20/04/2011"}));
    EXPECT_EQ(april.debit, QStringLiteral("2.560,50")) << "March's pages 2.510,50, the entry registered anew and April";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ReadPrintedBook(trial("01/03/2011", "31/03/2011", 5)).lines, MarchPages);
}

// A build that marked its lines but kept no totals of its prints prints February for good after
// this version printed January: lines 3-4 marked, "giornale" to 28 February, "giornsegno" written
// empty again and "giornprog" as this version left it. Its print is no earlier version's: found by
// a change or by the next print, the book goes on from its marks, March's print holds what the
// journal and the pages hold, February prints again from line 3, and nothing is told.
TEST_F(LaterEarlierPrintTaken, APrintOfABuildThatKeptNoTotalsIsNoEarlierVersionsPrint)
{
    struct Case {
        const char* what;
        bool changeFirst;  // an entry of 20 March registered before March's print
        QStringList march;
        const char* total;
    };
    const Case cases[] = {
        {"found by the next print", false, {"0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"}, "2.470,50"},
        {"found by a change",
         true,
         {"0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011", "0000008 20/03/2011", "0000009 20/03/2011"},
         "2.520,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setCounters(0, "", 0);
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
        boxes.shown.clear();
        EXPECT_EQ(ReadPrintedBook(definitive("01/01/2011", "31/01/2011", 1)).debit, QStringLiteral("1.000,00"));
        const QString keptTotals = counter("giornprog").Text;
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        for (int number : {3, 4}) {
            QString indexKey, primaryKey;
            JournalLineRecord line;
            ASSERT_EQ(VmxGet(journal, 0, ReadMode::Equal, EightDigitKey(number), indexKey, primaryKey, line), 0);
            line.Reserved16 = QStringLiteral("2011022800000%1").arg(number, 2, 10, QChar(u'0'));
            ASSERT_EQ(VmxPut(journal, EightDigitKey(number), line, WriteMode::Write), 0);
        }
        VmxClose(journal);
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 4, QStringLiteral("20110228")));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornsegno"), 1));
        if (c.changeFirst) {
            putLate("20110320", 20, 50);
            EXPECT_EQ(counter("giornsegno").Text, QStringLiteral("20110228,4"));
            EXPECT_EQ(counter("giornprog").Text, keptTotals) << "that build's totals follow its marks";
        }
        EXPECT_EQ(ReadPrintedBook(trial("01/02/2011", "28/02/2011", 3)).lines, QStringList({"0000003 15/02/2011", "0000004 15/02/2011"}));
        const PrintedBook march = ReadPrintedBook(definitive("01/03/2011", "31/03/2011", 5));
        EXPECT_EQ(march.lines, c.march);
        EXPECT_EQ(march.debit, QLatin1String(c.total));
        EXPECT_EQ(march.credit, QLatin1String(c.total));
        EXPECT_EQ(BookNumbers("20110331"), Numbers(0, 1, 4 + int(c.march.size())));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// Where a change finds an earlier version's print whose lines don't match its count, an entry dated
// up to where this version left the book is still none of its lines: a late line this version
// prints, and no line the box counts.
TEST_F(LaterEarlierPrintTaken, ALateLineBeforeAMismatchedPrintsRangeIsPrintedByThisVersion)
{
    remove({3, 4, 5, 6, 7, 9, 10});
    definitive("01/01/2011", "31/01/2011", 1);
    putLate("20110120", 20, 7);
    // The earlier version registers A (10 February), prints February (lines 3-4), registers B.
    putEarlierVersionLate("20110210", 22, 10);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 4, QStringLiteral("20110228")));
    putEarlierVersionLate("20110220", 24, 20);
    boxes.shown.clear();
    putLate("20110310", 26, 30);
    const PrintedBook march = ReadPrintedBook(definitive("01/03/2011", "31/03/2011", 5));
    EXPECT_EQ(march.lines, QStringList({"0000005 20/01/2011", "0000006 20/01/2011", "0000007 10/03/2011", "0000008 10/03/2011"}));
    EXPECT_EQ(march.debit, QStringLiteral("1.067,00")) << "January, the late entry, A and B taken without a number, and March";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al 28/02/2011, fino alla riga 4, da una versione "
                             "precedente del programma dopo che questa versione vi aveva lavorato, e le registrazioni non corrispondono "
                             "alle righe di quella stampa: le 4 righe fino a quella data non stampate da questa versione sono state "
                             "prese come stampate da quella stampa. Verificare le registrazioni; una registrazione rivista sarà "
                             "stampata con la prossima stampa definitiva."));
}

} // namespace
