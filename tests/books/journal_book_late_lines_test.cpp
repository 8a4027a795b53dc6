// Lines posted after their dates were printed for good: the next definitive print takes them in
// first, numbered on from the book, and its totals are those of every line printed for good; a
// trial print numbers as the definitive print of the same range, and a reprint gives the book's
// pages again without moving it.
#include "JournalBookLateLines.h"

#include "core/dates/DateForms.h"

namespace {

const QString Question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (al %1). Confermare la stampa definitiva?");

TEST_F(JournalBookLateLines, TheNextPrintTakesALateLineFirstAndEveryPrintOfARangeNumbersAsTheBook)
{
    const QStringList quarter = definitive("01/01/2011", "31/03/2011", 1);
    EXPECT_EQ(ReadPrintedBook(quarter).lines, QStringList({"0000001 03/01/2011", "0000002 03/01/2011", "0000003 15/02/2011", "0000004 15/02/2011",
                                                "0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"}));
    EXPECT_EQ(ReadPrintedBook(quarter).debit, QStringLiteral("2.470,50"));

    putLate("20110315", 20, 50);
    const QStringList aprilTrial = trial("01/04/2011", "30/04/2011", 8);
    const QStringList april = definitive("01/04/2011", "30/04/2011", 8);
    EXPECT_EQ(Lines(aprilTrial), Lines(april)) << "the trial print numbers as the definitive one";
    const PrintedBook book = ReadPrintedBook(april);
    EXPECT_EQ(book.lines, QStringList({"0000008 15/03/2011", "0000009 15/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}));
    EXPECT_EQ(book.debit, QStringLiteral("2.530,50"));
    EXPECT_EQ(book.credit, QStringLiteral("2.530,50"));
    EXPECT_EQ(counter("giornale").Value, 11);
    EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110430"));

    // Each print again as the book has it, the late line where it was printed.
    EXPECT_EQ(Lines(trial("01/01/2011", "31/03/2011", 1)), Lines(quarter));
    EXPECT_EQ(Lines(trial("01/04/2011", "30/04/2011", 8)), Lines(april));
    EXPECT_EQ(ReadPrintedBook(trial("01/04/2011", "30/04/2011", 10)).lines, QStringList({"0000010 20/04/2011", "0000011 20/04/2011"}))
        << "a page lost inside a print";

    // Lost pages printed again for good once confirmed: the same pages, the book not moved.
    boxes.answers = {MessageResult::Yes};
    printer.printed.clear();
    JournalBookChoices reprint = choices("01/01/2011", "31/03/2011", 1);
    reprint.definitive = true;
    EXPECT_EQ(PrintJournalBook(reprint), DefinitiveRun::Recorded);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, Question.arg(QStringLiteral("30/04/2011, riga 11")));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(Lines(PageLines(printer.printed[0])), Lines(quarter));
    EXPECT_EQ(counter("giornale").Value, 11);
    EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110430"));

    // Nothing printed for good comes again.
    const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 12));
    EXPECT_TRUE(may.lines.isEmpty());
    EXPECT_EQ(may.debit, QStringLiteral("2.530,50"));
    EXPECT_EQ(counter("giornale").Value, 11);
    EXPECT_EQ(counter("giornale").Text, QStringLiteral("20110531"));
}

// Lost pages printed again from their first number: the book's own lines and numbers, from that
// number through the lines of its print dated by the range's end and the later prints ending by
// it, never the first lines of a later print; the totals are the book's at the last line.
TEST_F(JournalBookLateLines, AReprintGivesTheBookFromTheNumberTypedAsFarAsTheRangeReaches)
{
    definitive("01/01/2011", "31/03/2011", 1);
    putLate("20110315", 20, 50);
    definitive("01/04/2011", "30/04/2011", 8);
    const ReprintCase cases[] = {
        {"January, inside the quarter's print", "01/01/2011", "31/01/2011", 1, {"0000001 03/01/2011", "0000002 03/01/2011"}, "1.000,00"},
        {"March, without the late lines at the head of April's pages", "01/03/2011", "31/03/2011", 5,
         {"0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011"}, "2.470,50"},
        {"from February through April", "01/02/2011", "30/04/2011", 3,
         {"0000003 15/02/2011", "0000004 15/02/2011", "0000005 10/03/2011", "0000006 10/03/2011", "0000007 10/03/2011",
          "0000008 15/03/2011", "0000009 15/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"},
         "2.530,50"},
        {"a range ending before the first line's date", "01/01/2011", "02/01/2011", 1, {}, "0,00"},
    };
    expectReprints(cases);
}

// A late line printed for good by a print ending on the day the book was printed to: two prints
// for a reprint, which gives the first as far as the range reaches, not the second's late lines.
TEST_F(JournalBookLateLines, TwoPrintsEndingTheSameDayStayTwoToAReprint)
{
    const QStringList quarter = definitive("01/01/2011", "31/03/2011", 1);
    putLate("20110315", 20, 50);
    EXPECT_EQ(ReadPrintedBook(definitive("31/03/2011", "31/03/2011", 8)).lines, QStringList({"0000008 15/03/2011", "0000009 15/03/2011"}));
    const PrintedBook toMidMarch = ReadPrintedBook(trial("01/01/2011", "15/03/2011", 1));
    EXPECT_EQ(toMidMarch.lines, ReadPrintedBook(quarter).lines);
    EXPECT_EQ(toMidMarch.debit, QStringLiteral("2.470,50"));
    EXPECT_EQ(ReadPrintedBook(trial("01/01/2011", "31/03/2011", 1)).lines.size(), 9) << "both prints end by the range's end";
}

// Late lines wherever they fall before the next range: on the last day printed (the closing
// entries of 31 December), or before lines of a gap left between two prints.
TEST_F(JournalBookLateLines, LateLinesComeBeforeTheRangeInDateOrderAndCountInTheTotals)
{
    const struct {
        const char* what;
        const char* firstTo;
        int firstLines;
        const char* lateDate;
        const char* from;
        const char* to;
        QStringList lines;
        const char* total;
    } cases[] = {
        {"closing entries of the last day printed", "31/12/2011", 9, "20111231", "31/12/2011", "31/12/2011",
         {"0000010 31/12/2011", "0000011 31/12/2011"}, "2.580,50"},
        {"a late line and a gap", "31/03/2011", 7, "20110315", "01/05/2011", "31/05/2011",
         {"0000008 15/03/2011", "0000009 15/03/2011", "0000010 20/04/2011", "0000011 20/04/2011"}, "2.580,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setCounters(0, "", 0);
        EXPECT_EQ(ReadPrintedBook(definitive("01/01/2011", c.firstTo, 1)).lines.size(), c.firstLines);
        putLate(c.lateDate, 20, 100);
        const PrintedBook book = ReadPrintedBook(definitive(c.from, c.to, c.firstLines + 1));
        EXPECT_TRUE(boxes.shown.empty()) << "it follows on";
        EXPECT_EQ(book.lines, c.lines);
        EXPECT_EQ(book.debit, QLatin1String(c.total));
        EXPECT_EQ(book.credit, QLatin1String(c.total));
        EXPECT_EQ(counter("giornale").Value, c.firstLines + c.lines.size());
        EXPECT_EQ(counter("giornale").Text, DateToYmd(QLatin1String(c.to)));
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        EXPECT_EQ(VmxDelete(journal, EightDigitKey(20)), 0);
        EXPECT_EQ(VmxDelete(journal, EightDigitKey(21)), 0);
        VmxClose(journal);
    }
}

} // namespace
