// Books printed for good by an earlier version that kept only "giornale" (and "paggiorn"): no mark
// in member 16 of any line, no "giornsegno", no "giornprog". The lines dated up to its date that the
// journal held when this version first changed the journal or printed the book are that version's
// book as they stand: never printed again, never given a number, their totals brought forward.
// Lines this version registers there are late lines, printed once, first, by the next definitive
// print. Its pages are given again only while its lines are, one for one, those it counts.
#include "JournalBookLateLines.h"

#include "core/isam/ArchiveDump.h"

#include <algorithm>
#include <functional>

namespace {

QString LackingText(const char* date, int lastLine, int lines)
{
    return QStringLiteral("Il giornale di contabilità stampato in definitiva al %1 dalla versione precedente del programma termina "
                          "alla riga %2, ma le registrazioni fino a quella data sono di %3 righe: le righe in più potrebbero non "
                          "essere state stampate. Verificare le registrazioni; una registrazione rivista sarà stampata con la "
                          "prossima stampa definitiva.")
        .arg(QLatin1String(date))
        .arg(lastLine)
        .arg(lines);
}

class JournalBookUnmarked : public JournalBookLateLines {
public:
    using JournalBookLateLines::putEarlierVersionLate;
    using JournalBookLateLines::putLate;
    using JournalBookLateLines::remove;
    using JournalBookFixture::deleteLines;
    using JournalBookFixture::registerLines;
    // The sample journal alone again.
    static void freshJournal()
    {
        clearJournal();
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
    }
    // The giroconto of 15 February (lines 3 and 4) revised to 300,00 as a revision leaves it: its
    // lines gone, the entry's new lines under the next keys, 31 and 32; by the earlier version, or
    // by this one.
    static std::vector<WrittenLine> revisedGiroconto()
    {
        return {{31, "20110215", "31", "mg", "000012", "20110214", "", "00101", 300, 0, "Giroconto"},
                {32, "20110215", "31", "mg", "000012", "20110214", "", "00103", 0, 300, "Giroconto"}};
    }
    static void reviseGirocontoEarlier()
    {
        remove({3, 4});
        put(revisedGiroconto());
    }
    static void reviseGiroconto()
    {
        deleteLines({3, 4});
        registerLines(revisedGiroconto());
    }
};

// A book printed for good to 31 March by an earlier version, with no change since: its next
// definitive print goes on from its counter, takes none of its lines, marks none, and records the
// lines it found; its pages can still be given again, their lines being those it counts.
TEST_F(JournalBookUnmarked, ABookPrintedBeforeLinesWereMarkedGoesOnFromItsCounter)
{
    setCounters(7, "20110331", 0);
    const PrintedBook april = ReadPrintedBook(definitive("01/04/2011", "30/04/2011", 8));
    EXPECT_EQ(april.lines, QStringList({"0000008 20/04/2011", "0000009 20/04/2011"}));
    EXPECT_EQ(april.debit, QStringLiteral("2.480,50"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(counter("giornsegno").Value, 1);
    EXPECT_EQ(counter("giornprec").Value, 10);
    EXPECT_EQ(counter("giornprec").Text, QStringLiteral("20110331,7,7,247050,247050"));
    EXPECT_EQ(BookNumbers("20110430"), Numbers(7, 8, 9));
    EXPECT_EQ(ReadPrintedBook(trial("01/01/2011", "31/03/2011", 3)).lines,
              QStringList({"0000003 15/02/2011", "0000004 15/02/2011", "0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"}));
    putLate("20110315", 20, 50);
    EXPECT_EQ(ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 10)).lines, QStringList({"0000010 15/03/2011", "0000011 15/03/2011"}));
    EXPECT_EQ(counter("giornprec").Value, 10) << "recorded once";
}

// The first definitive print records the book with the last key of the journal; a line there
// above the journal-line counter raises the counter, so that no line registered later falls under
// the book.
TEST_F(JournalBookUnmarked, TheFirstPrintRaisesTheJournalLineCounterAboveTheBooksLines)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 10));
    put({{40, "20110310", "40", "mg", "", "", "", "00101", 5, 0, "Sopra il contatore"},
         {41, "20110310", "40", "mg", "", "", "", "00103", 0, 5, "Sopra il contatore"}});
    setCounters(9, "20110331", 0);
    definitive("01/04/2011", "30/04/2011", 10);
    EXPECT_EQ(counter("giornprec").Value, 41);
    EXPECT_EQ(counter("mc").Value, 41);
}

// What keeps the book from being told: a record of what the earlier version printed there but
// unreadable. No print numbers on from it, nothing is written, and the user is told why.
TEST_F(JournalBookUnmarked, ABookWhoseRecordCanNoLongerBeReadIsNotPrintedOn)
{
    setCounters(7, "20110331", 0);
    putLate("20110115", 20, 50);  // recorded with this first change
    const QString recorded = counter("giornprec").Text;
    ASSERT_FALSE(recorded.isEmpty());
    const auto dumped = [] {
        QStringList all;
        for (const ArchiveDefinition* archive : {&ArchiveDefs::JournalArchive, &ArchiveDefs::CounterArchive}) {
            QStringList lines;
            EXPECT_EQ(archive_dump::dump(ArchiveFullName(*archive), lines), 0);
            all += lines;
        }
        return all;
    };
    const auto refused = [&](const char* why) {
        SCOPED_TRACE(why);
        const QStringList dumpsBefore = dumped();
        JournalBookChoices run = choices("01/04/2011", "30/04/2011", counter("giornale").Value + 1);
        run.definitive = true;
        printer.printed.clear();
        EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::NotRecorded);
        EXPECT_TRUE(printer.printed.empty());
        EXPECT_EQ(dumped(), dumpsBefore);
        const QStringList texts = boxes.texts();
        boxes.shown.clear();
        return texts;
    };

    const struct {
        const char* counter;
        int position;
    } unreadable[] = {{"giornprec", 1082}, {"giornprect", 1095}};
    for (const auto& u : unreadable) {
        SCOPED_TRACE(u.counter);
        ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(u.counter), counter("giornprec").Value, QStringLiteral("rovinato")));
        // Printed for good again by the earlier version: a change still goes through, and leaves
        // that print for the print to report.
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 9, QStringLiteral("20110430")));
        registerLines(lateEntry("20110416", 30 + 2 * int(&u - unreadable), 5));
        const QStringList texts = refused(u.counter);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.join(u'|').contains(QStringLiteral("Archivio: progressivi\rPosizione:  %1").arg(u.position)))
            << texts.join(u'|').toStdString();
        EXPECT_EQ(texts.last(), QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."));
        if (u.counter == QLatin1String("giornprec")) {
            ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornprec"), counter("giornprec").Value, recorded));
        } else {
            ASSERT_EQ(VmxDelete(CounterArchive.Handle, QLatin1String(u.counter)), 0);
        }
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 7, QStringLiteral("20110331")));
    }
}

// Pages of such a book printed again, before and after the next definitive print: the lines it
// printed with their numbers and totals, never the lines this version posted since; a reprint for
// good moves nothing and leaves the book unmarked.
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
        {"from the quarter's last line through April", "01/03/2011", "30/04/2011", 7,
         {"0000007 10/03/2011", "0000008 15/01/2011", "0000009 15/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50"},
    };
    expectReprints(after);
}

// Once the journal no longer holds, one for one, the lines the earlier version's book counts, its
// pages can't be given again: a print from one of its numbers is refused, trial or definitive, and
// nothing moves. Pages this version printed are still given from their own numbers.
TEST_F(JournalBookUnmarked, TheEarlierPagesAreNotPrintedAgainOnceTheLinesNoLongerMatchThem)
{
    const struct {
        const char* what;
        int lastLine;
        std::function<void()> apply;
    } cases[] = {
        {"lines the earlier version registered after its print", 7, [] { putEarlierVersionLate("20110115", 20, 50); }},
        {"an entry the earlier version deleted", 7, [] { remove({3, 4}); }},
        {"an entry this version deleted", 7, [] { deleteLines({3, 4}); }},
        {"an entry this version revised", 7, [] { reviseGiroconto(); }},
        {"a book numbered from above 1", 12, [] {}},
        // The count is the pages' again, with other lines: the keys left empty tell it.
        {"an entry the earlier version deleted, then one it registered late", 7,
         [] {
             remove({3, 4});
             putEarlierVersionLate("20110115", 11, 50);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshJournal();
        setCounters(c.lastLine, "20110331", 0);
        c.apply();
        boxes.shown.clear();
        preview.shown.clear();
        JournalBookChoices run = choices("01/01/2011", "31/03/2011", 1);
        run.options.preview = true;
        EXPECT_FALSE(PrintJournalBook(run));
        EXPECT_TRUE(preview.shown.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, RefusedText("31/03/2011", c.lastLine));
        EXPECT_EQ(boxes.shown[0].style, MessageStyle::Exclamation);
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));

        boxes.shown.clear();
        boxes.answers = {MessageResult::Yes};
        printer.printed.clear();
        run.options.preview = false;
        run.definitive = true;
        EXPECT_EQ(PrintJournalBook(run), DefinitiveRun::NotRecorded);
        EXPECT_TRUE(printer.printed.empty());
        ASSERT_EQ(boxes.shown.size(), 2u) << "the question, then the refusal";
        EXPECT_EQ(boxes.shown[1].text, RefusedText("31/03/2011", c.lastLine));
        EXPECT_EQ(counter("giornale").Value, c.lastLine);

        const int first = c.lastLine + 1;
        const auto april = Lines(definitive("01/04/2011", "30/04/2011", first));
        EXPECT_EQ(Lines(trial("01/04/2011", "30/04/2011", first)), april);
    }
}

// Lines deleted from the journal after the earlier version's pages, registered after every line
// those pages may hold, leave the pages as they were: January's pages are still given after that
// version revised the giroconto of February (its lines deleted, its new ones under later keys).
TEST_F(JournalBookUnmarked, TheEarlierPagesArePrintedAgainWhenOnlyLaterLinesLeftTheJournal)
{
    setCounters(2, "20110131", 0);
    reviseGirocontoEarlier();
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 32));
    putLate("20110501", 40, 5);
    const ReprintCase january[] = {
        {"January", "01/01/2011", "31/01/2011", 1, {"0000001 03/01/2011", "0000002 03/01/2011"}, "1.000,00"},
    };
    expectReprints(january);
    EXPECT_TRUE(boxes.shown.empty());
}

struct Change {
    const char* what;
    int lastLine;  // "giornale" as the earlier version left it, to 31 March
    std::function<void()> apply;
    QStringList april;  // the next definitive print's lines
    const char* total;  // and its totals
    std::vector<int> marks;  // the numbers the lines dated up to April then carry, 0 for none
    int linesHeld;      // the lines dated up to 31 March the earlier version's book was found with
    // Where the journal no longer held its pages' lines: the lines taken as theirs and those of its
    // pages no longer there, told; 0 and 0: nothing told of that.
    int taken = 0;
    int missing = 0;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << change.what;
}

const QStringList AprilAlone{"0000008 20/04/2011", "0000009 20/04/2011"};

const Change Changes[] = {
    {"lines this version registered into the months printed", 7, [] { JournalBookUnmarked::putLate("20110115", 20, 50); },
     {"0000008 15/01/2011", "0000009 15/01/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.530,50", Numbers(7, 8, 11), 7},
    // The late lines of the earlier version's own stay in its book, unprinted, counted in its totals.
    {"lines the earlier version registered after its print", 7, [] { JournalBookUnmarked::putEarlierVersionLate("20110115", 20, 50); },
     AprilAlone, "2.530,50", Numbers(9, 8, 9), 9},
    {"an entry the earlier version deleted", 7, [] { JournalBookUnmarked::remove({3, 4}); }, AprilAlone, "2.230,00", Numbers(5, 8, 9), 5, 5,
     2},
    // The book keeps the entry as its pages printed it.
    {"an entry this version deleted", 7, [] { JournalBookUnmarked::deleteLines({3, 4}); }, AprilAlone, "2.480,50", Numbers(5, 8, 9), 7},
    // Its pages may hold the revised lines, or those deleted.
    {"an entry the earlier version revised", 7, [] { JournalBookUnmarked::reviseGirocontoEarlier(); }, AprilAlone, "2.530,00",
     Numbers(7, 8, 9), 7, 7, 0},
    {"an entry this version revised", 7, [] { JournalBookUnmarked::reviseGiroconto(); },
     {"0000008 15/02/2011", "0000009 15/02/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.780,50", Numbers(5, 8, 11), 7},
    // Of lines the earlier version deleted and registered, nothing is printed again or lost.
    {"an entry the earlier version deleted, then lines it registered",
     7,
     [] {
         JournalBookUnmarked::remove({3, 4});
         JournalBookUnmarked::putEarlierVersionLate("20110115", 20, 50);
         JournalBookUnmarked::putEarlierVersionLate("20110116", 22, 60);
     },
     AprilAlone, "2.340,00", Numbers(9, 8, 9), 9},
    {"an entry the earlier version deleted, then lines this version registered",
     7,
     [] {
         JournalBookUnmarked::remove({3, 4});
         JournalBookUnmarked::putLate("20110115", 20, 50);
         JournalBookUnmarked::putLate("20110116", 22, 60);
     },
     {"0000008 15/01/2011", "0000009 15/01/2011", "0000010 16/01/2011", "0000011 16/01/2011", "0000012 20/04/2011", "0000013 20/04/2011"},
     "2.340,00", Numbers(5, 8, 13), 5, 5, 2},
    {"a book numbered from above 1", 12, [] {}, {"0000013 20/04/2011", "0000014 20/04/2011"}, "2.480,50", Numbers(7, 13, 14), 7, 7, 5},
};

class JournalBookUnmarkedChanges : public JournalBookUnmarked, public ::testing::WithParamInterface<Change> {};

// The book printed to 31 March by an earlier version, then changed; April printed for good: a
// trial print first numbers as it does; the lines of the earlier version's book then carry no
// number, every other line dated up to April its own, none twice; where the earlier version's
// book plainly lacks lines, or no longer holds its pages' lines, the first definitive print says
// so, once, the totals following those lines as the journal holds them; May takes no line again.
TEST_P(JournalBookUnmarkedChanges, LateLinesArePrintedOnceFirstAndTheEarlierBookStaysAsItIs)
{
    const Change& c = GetParam();
    setCounters(c.lastLine, "20110331", 0);
    c.apply();
    const QStringList aprilTrial = trial("01/04/2011", "30/04/2011", c.lastLine + 1);
    EXPECT_TRUE(boxes.shown.empty());
    const QStringList aprilPages = definitive("01/04/2011", "30/04/2011", c.lastLine + 1);
    EXPECT_EQ(Lines(aprilTrial), Lines(aprilPages)) << "a trial print numbers as the definitive one";
    const PrintedBook april = ReadPrintedBook(aprilPages);
    EXPECT_EQ(april.lines, c.april);
    EXPECT_EQ(april.debit, QLatin1String(c.total));
    EXPECT_EQ(april.credit, QLatin1String(c.total));
    const int last = c.lastLine + int(c.april.size());
    EXPECT_EQ(counter("giornale").Value, last);
    EXPECT_EQ(BookNumbers("20110430"), c.marks);
    EXPECT_EQ(counter("giornprec").Text.section(u',', 2, 2).toInt(), c.linesHeld);
    const QString lacking = LackingText("31/03/2011", c.lastLine, c.linesHeld);
    EXPECT_EQ(shownTimes(lacking), c.linesHeld > c.lastLine ? 1 : 0);
    EXPECT_EQ(shownTimes(FirstBookNoLongerItsPagesText("31/03/2011", c.lastLine, c.taken, c.missing)), c.taken + c.missing > 0 ? 1 : 0);
    ASSERT_EQ(boxes.shown.size(), c.linesHeld > c.lastLine || c.taken + c.missing > 0 ? 1u : 0u) << "told once, and nothing else";
    if (!boxes.shown.empty()) {
        EXPECT_EQ(boxes.shown.back().style, MessageStyle::Exclamation);
        EXPECT_EQ(boxes.shown.back().title, QStringLiteral("ATTENZIONE"));
    }

    boxes.shown.clear();
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", last + 1));
    EXPECT_TRUE(boxes.shown.empty()) << "told once";
    EXPECT_TRUE(may.lines.isEmpty());
    EXPECT_EQ(may.debit, QLatin1String(c.total));
    EXPECT_EQ(may.credit, QLatin1String(c.total));
    EXPECT_EQ(counter("giornale").Value, last);
}

INSTANTIATE_TEST_SUITE_P(Changes, JournalBookUnmarkedChanges, ::testing::ValuesIn(Changes),
                         [](const ::testing::TestParamInfo<Change>& info) {
    return QString::fromLatin1(info.param.what).replace(u' ', u'_').replace(u',', u'_').toStdString();
});

// An entry the earlier version registered after its print, revised by this version once the book
// said it lacks lines: registered anew, printed once, first, by the next definitive print, and
// counted once: its old lines leave the totals brought forward.
TEST_F(JournalBookUnmarked, AnEntryTheEarlierBookLacksRevisedIsPrintedAsALateLine)
{
    setCounters(7, "20110331", 0);
    putEarlierVersionLate("20110115", 20, 50);
    definitive("01/04/2011", "30/04/2011", 8);
    deleteLines({20, 21});
    registerLines(lateEntry("20110115", 40, 45));
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 10));
    EXPECT_EQ(may.lines, QStringList({"0000010 15/01/2011", "0000011 15/01/2011"}));
    EXPECT_EQ(may.debit, QStringLiteral("2.525,50")) << "the book's 2.530,50 without the entry's old 50,00, and the entry registered anew";
}

} // namespace
