// A workstation still on the earlier version keeps changing the book after this version: it prints
// for good, then revises or deletes entries, registers late ones. An earlier version's print is
// told by more than its count: a line the journal held when this version last left the book is on
// its pages, a line registered after them is on none, and where a line its pages may hold left the
// journal since, its lines are taken without a number and the user is told, never silently. Every
// print of this version, with lines or without, leaves where this version left the book, so that
// an earlier version's print is measured from it. A reprint of the earlier version's pages is
// refused only where a line they may hold provably left the journal: not for a line this version
// revised or deleted, dated after them.
#include "TwoVersionsBook.h"

#include "journal/SingleLineDeletion.h"

#include <functional>

namespace {

using Earlier = EarlierVersionWorkstation;

QString TakenText(const char* date, int lastLine, int lines)
{
    return QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al %1, fino alla riga %2, da una versione "
                          "precedente del programma dopo che questa versione vi aveva lavorato, e le registrazioni non corrispondono "
                          "alle righe di quella stampa: le %3 righe fino a quella data non stampate da questa versione sono state "
                          "prese come stampate da quella stampa. Verificare le registrazioni; una registrazione rivista sarà stampata "
                          "con la prossima stampa definitiva.")
        .arg(QLatin1String(date))
        .arg(lastLine)
        .arg(lines);
}

// The box of pages holding lines no longer in the journal (`missing`), `taken` of those found taken
// without a number.
QString MissingText(const char* date, int lastLine, int taken, int missing)
{
    if (taken == 0)
        return QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al %1, fino alla riga %2, da una versione "
                              "precedente del programma dopo che questa versione vi aveva lavorato, ma le registrazioni non contengono "
                              "più tutte le righe di quella stampa (righe mancanti: %3): i totali progressivi riportati non "
                              "comprendono gli importi delle righe mancanti. Verificare le registrazioni.")
            .arg(QLatin1String(date))
            .arg(lastLine)
            .arg(missing);
    return QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al %1, fino alla riga %2, da una versione "
                          "precedente del programma dopo che questa versione vi aveva lavorato, e le registrazioni non corrispondono "
                          "alle righe di quella stampa: le %3 righe fino a quella data non stampate da questa versione sono state "
                          "prese come stampate da quella stampa, ma non sono tutte le righe di quella stampa (righe mancanti: %4): i "
                          "totali progressivi riportati non comprendono gli importi delle righe mancanti. Verificare le "
                          "registrazioni; una registrazione rivista sarà stampata con la prossima stampa definitiva.")
        .arg(QLatin1String(date))
        .arg(lastLine)
        .arg(taken)
        .arg(missing);
}

class EarlierVersionAfterThis;

// January printed for good by the earlier version (entry A of 10 January, lines 1-2), February by
// this version (its entry B of 10 February, lines 3-4); then the earlier version registers C of 10
// March and D of 20 March and prints March for good (C 5-6, D 7-8): what both do around that print,
// then April printed for good by this version, as its next change or straight.
struct MarchCase {
    const char* what;
    std::function<void(EarlierVersionAfterThis&)> beforeMarch;  // after C and D are registered
    std::function<void(EarlierVersionAfterThis&)> afterMarch;
    bool postingFirst;     // an entry of 5 April registered by this version before the April print
    QStringList april;     // the April print's lines
    const char* total;     // its totals, where the journal tells them
    int taken;             // the lines taken without a number, told; 0: nothing told
};

void PrintTo(const MarchCase& c, std::ostream* out)
{
    *out << c.what;
}

class EarlierVersionAfterThis : public TwoVersionsBook {
public:
    void SetUp() override
    {
        TwoVersionsBook::SetUp();
        januaryByTheEarlierVersion();
    }
    // January printed for good by the earlier version: its entry A of 10 January, lines 1-2.
    static void januaryByTheEarlierVersion()
    {
        Earlier::post("20110110", QStringLiteral("A"), 10);
        Earlier::printFor(QStringLiteral("20110131"));
    }
    // February printed for good by this version: its entry B of 10 February, lines 3-4.
    void februaryByThisVersion()
    {
        ASSERT_GT(post(QStringLiteral("10/02/2011"), QStringLiteral("B"), 10), 0);
        ASSERT_EQ(ReadPrintedBook(definitive("01/02/2011", "28/02/2011", 3)).lines.size(), 2);
    }
    // April printed for good from line `firstLine`, first for trial, which tells nothing: its pages.
    QStringList april(int firstLine)
    {
        boxes.shown.clear();
        const QStringList trialPages = trial("01/04/2011", "30/04/2011", firstLine);
        EXPECT_TRUE(boxes.shown.empty()) << "a trial print tells nothing";
        const QStringList pages = definitive("01/04/2011", "30/04/2011", firstLine);
        EXPECT_EQ(Lines(trialPages), Lines(pages));
        return pages;
    }
    // March printed again for trial from line 5: shown, or refused with a box.
    void marchAgain()
    {
        trialOrRefused("01/03/2011", "31/03/2011", 5);
    }
    int c = 0;  // the entry C
};

class LaterPrintsTold : public EarlierVersionAfterThis, public ::testing::WithParamInterface<MarchCase> {};

const MarchCase MarchCases[] = {
    // Its pages held C; or C' alone, revised before the print: the journal can't tell.
    {"C revised after the print", [](EarlierVersionAfterThis&) {},
     [](EarlierVersionAfterThis& t) { Earlier::revise(t.c, QStringLiteral("C rivista"), 20); }, false, {}, nullptr, 4},
    {"C deleted after the print and a late entry registered",
     [](EarlierVersionAfterThis&) {},
     [](EarlierVersionAfterThis& t) {
         Earlier::remove(t.c);
         Earlier::post("20110325", QStringLiteral("L"), 10);
     },
     true, {"0000009 05/04/2011", "0000010 05/04/2011"}, nullptr, 4},
    // C and D were in the journal when this version registered an entry before the print: they
    // are its lines, and the late entry registered after it is on none of its pages.
    {"a late entry registered after the print, C and D known to this version",
     [](EarlierVersionAfterThis&) { TwoVersionsBook::post(QStringLiteral("05/04/2011"), QStringLiteral("Aprile"), 7); },
     [](EarlierVersionAfterThis&) { Earlier::post("20110325", QStringLiteral("L"), 10); }, false,
     {"0000009 25/03/2011", "0000010 25/03/2011", "0000011 05/04/2011", "0000012 05/04/2011"}, "57,00", 0},
};

// The April print, trial and definitive alike, prints no line of March's pages again and leaves
// none out silently; March's pages print again as the paper has them, or are refused.
TEST_P(LaterPrintsTold, ALineIsTakenAsPrintedOnlyWhereThePagesProvablyHoldIt)
{
    const MarchCase& m = GetParam();
    februaryByThisVersion();
    c = Earlier::post("20110310", QStringLiteral("C"), 10);
    Earlier::post("20110320", QStringLiteral("D"), 10);
    m.beforeMarch(*this);
    const std::vector<Earlier::PrintedLine> march = Earlier::printFor(QStringLiteral("20110331"));
    ASSERT_EQ(march.size(), 4u);
    m.afterMarch(*this);
    if (m.postingFirst) {
        ASSERT_GT(post(QStringLiteral("05/04/2011"), QStringLiteral("Aprile"), 7), 0);
    }
    const PrintedBook april = ReadPrintedBook(this->april(9));
    EXPECT_EQ(april.lines, m.april);
    if (m.total) {
        EXPECT_EQ(april.debit, QLatin1String(m.total)) << "the totals of every line on paper";
        EXPECT_EQ(april.credit, QLatin1String(m.total));
    }
    if (m.taken > 0) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, TakenText("31/03/2011", 8, m.taken));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ATTENZIONE"));
    } else {
        EXPECT_TRUE(boxes.shown.empty());
    }

    // March from line 5: the lines of its paper, or refused.
    marchAgain();
    if (m.taken > 0) {
        EXPECT_TRUE(preview.shown.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, RefusedText("31/03/2011", 8));
    } else {
        ASSERT_EQ(preview.shown.size(), 1u);
        const QStringList lines = PageLines(preview.shown[0]);
        EXPECT_EQ(ReadPrintedBook(lines).lines,
                  QStringList({"0000005 10/03/2011", "0000006 10/03/2011", "0000007 20/03/2011", "0000008 20/03/2011"}));
        EXPECT_EQ(lines.filter(QStringLiteral("  C ")).size(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(MarchCases, LaterPrintsTold, ::testing::ValuesIn(MarchCases),
                         [](const ::testing::TestParamInfo<MarchCase>& info) {
    return QString::fromLatin1(info.param.what).replace(u' ', u'_').replace(u',', u'_').toStdString();
});

// This version prints February (B, lines 3-4) and registers C of 15 March; the earlier version
// registers D of 10 March, prints March for good (D 5-6, C 7-8), then registers F of 12 March, of
// three lines. An entry's lines are printed together: only C and D fit March's pages whole, so
// they are its lines, numbered, and F is a late line, whole, printed by April's print, taken in by
// it or by a posting before it; March prints again as its paper.
TEST_F(EarlierVersionAfterThis, AnEntryIsTakenWholeOnAnEarlierPrintsPagesOrPrintedWholeAfterThem)
{
    for (const bool postingFirst : {false, true}) {
        SCOPED_TRACE(postingFirst ? "taken in by a posting" : "taken in by the April print");
        freshBooks();
        januaryByTheEarlierVersion();
        februaryByThisVersion();
        ASSERT_GT(post(QStringLiteral("15/03/2011"), QStringLiteral("C"), 10), 0);
        Earlier::post("20110310", QStringLiteral("D"), 10);
        ASSERT_EQ(Earlier::printFor(QStringLiteral("20110331")).size(), 4u);
        Earlier::post("20110312", QStringLiteral("F"), 15, 3);
        if (postingFirst) {
            ASSERT_GT(post(QStringLiteral("05/04/2011"), QStringLiteral("Aprile"), 7), 0);
        }
        const PrintedBook printed = ReadPrintedBook(april(9));
        QStringList lines{"0000009 12/03/2011", "0000010 12/03/2011", "0000011 12/03/2011"};
        if (postingFirst)
            lines << "0000012 05/04/2011" << "0000013 05/04/2011";
        EXPECT_EQ(printed.lines, lines);
        EXPECT_EQ(printed.debit, QLatin1String(postingFirst ? "77,00" : "70,00")) << "the totals of every line on paper";
        EXPECT_EQ(printed.credit, QLatin1String(postingFirst ? "77,00" : "70,00"));
        EXPECT_TRUE(boxes.shown.empty());
        marchAgain();
        ASSERT_EQ(preview.shown.size(), 1u);
        const QStringList march = PageLines(preview.shown[0]);
        EXPECT_EQ(ReadPrintedBook(march).lines,
                  QStringList({"0000005 10/03/2011", "0000006 10/03/2011", "0000007 15/03/2011", "0000008 15/03/2011"}));
        EXPECT_EQ(march.filter(QStringLiteral("  C ")).size(), 2);
    }
}

// The earlier version prints March (its entry C of 10 March, lines 5-6), then deletes lines of those
// pages before this version takes the print in, by its April print or by a posting before it. The
// amounts of lines gone can't be known: the totals carry those of the lines found (taken without a
// number), and the user is told once how many lines of those pages are missing, the record of it
// surviving until told; those pages are not printed again.
TEST_F(EarlierVersionAfterThis, LinesOfAnEarlierPrintGoneBeforeItIsTakenInAreToldMissing)
{
    const struct {
        const char* what;
        std::function<void(int c)> remove;
        bool postingFirst;
        QStringList april;
        const char* debit;
        const char* credit;
        int taken;
        int missing;
    } cases[] = {
        {"every line of its pages deleted", [](int c) { Earlier::remove(c); }, false, {}, "20,00", "20,00", 0, 2},
        {"every line of its pages deleted, then a posting",
         [](int c) { Earlier::remove(c); },
         true,
         {"0000007 05/04/2011", "0000008 05/04/2011"},
         "27,00",
         "27,00",
         0,
         2},
        {"its first line deleted alone", [](int c) { Earlier::removeLine(c); }, false, {}, "20,00", "30,00", 1, 1},
        {"its last line deleted alone, then a posting",
         [](int c) { Earlier::removeLine(c + 1); },
         true,
         {"0000007 05/04/2011", "0000008 05/04/2011"},
         "37,00",
         "27,00",
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshBooks();
        januaryByTheEarlierVersion();
        februaryByThisVersion();
        const int march = Earlier::post("20110310", QStringLiteral("C"), 10);
        ASSERT_EQ(Earlier::printFor(QStringLiteral("20110331")).size(), 2u);
        c.remove(march);
        // Taken in by the posting, the pages are kept to tell with the lines missing.
        if (c.postingFirst) {
            ASSERT_GT(post(QStringLiteral("05/04/2011"), QStringLiteral("Aprile"), 7), 0);
            EXPECT_TRUE(ChosenCompany::counterText(UntoldPagesCounter).endsWith(QStringLiteral(";5,6,20110331,%1,%2").arg(c.taken).arg(c.missing)))
                << ChosenCompany::counterText(UntoldPagesCounter).toStdString();
        }
        const PrintedBook printed = ReadPrintedBook(april(7));
        EXPECT_EQ(printed.lines, c.april);
        EXPECT_EQ(printed.debit, QLatin1String(c.debit));
        EXPECT_EQ(printed.credit, QLatin1String(c.credit));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, MissingText("31/03/2011", 6, c.taken, c.missing));
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ATTENZIONE"));
        EXPECT_TRUE(ChosenCompany::counterText(UntoldPagesCounter).endsWith(QStringLiteral(";5,6,20110331,0")))
            << ChosenCompany::counterText(UntoldPagesCounter).toStdString();

        // Told once; March's pages are not printed again.
        boxes.shown.clear();
        definitive("01/05/2011", "31/05/2011", counter("giornale").Value + 1);
        EXPECT_TRUE(boxes.shown.empty());
        marchAgain();
        EXPECT_TRUE(preview.shown.empty());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, RefusedText("31/03/2011", 6));
    }
}

// The earlier version registers C of 10 March and E of 20 April before this version prints
// February (B) for good; this version then deletes C, the earlier version deletes E's first line
// alone and registers F of 15 March, and prints March for good (F, lines 5-6). This version's own
// deletion is told from a line the earlier version deleted: E's line, dated by the line after it,
// is on no page of March, so F is numbered and March printed again, with no word.
TEST_F(EarlierVersionAfterThis, ThisVersionsOwnDeletionsAreToldFromTheEarlierVersions)
{
    ASSERT_GT(post(QStringLiteral("10/02/2011"), QStringLiteral("B"), 10), 0);
    c = Earlier::post("20110310", QStringLiteral("C"), 10);
    const int e = Earlier::post("20110420", QStringLiteral("E"), 10);
    ASSERT_EQ(ReadPrintedBook(definitive("01/02/2011", "28/02/2011", 3)).lines.size(), 2);
    ASSERT_TRUE(remove(c));
    EXPECT_EQ(ChosenCompany::counterText(JournalKeysLeftCounter), QStringLiteral("20110228,4,4;5-6"));
    Earlier::removeLine(e);
    Earlier::post("20110315", QStringLiteral("F"), 10);
    ASSERT_EQ(Earlier::printFor(QStringLiteral("20110331")).size(), 2u);
    EXPECT_EQ(ReadPrintedBook(april(7)).lines, QStringList({"0000007 20/04/2011"}));
    EXPECT_TRUE(boxes.shown.empty());
    marchAgain();
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_EQ(ReadPrintedBook(PageLines(preview.shown[0])).lines, QStringList({"0000005 15/03/2011", "0000006 15/03/2011"}));
}

// The runs of keys a counter's text keeps ("...;3-4,7-9,12" or "3-4,7-9,12").
int KeptRuns(const QString& text)
{
    return int(text.section(u';', -1).split(u',', Qt::SkipEmptyParts).size());
}

// 1,002 entries of 10 March registered after this version left the book, by this version or by the
// earlier version since this version's last change, and every other one deleted by this version:
// the keys it deleted are kept up to 500 runs; the deletions after them leave the count of lines
// dated after the book instead, or, of lines registered since, carry the keys kept on to the journal
// as a posting does, so that what every change reads and writes stops growing. The earlier
// version's March print after them is still told line by line, with no word.
TEST_F(EarlierVersionAfterThis, ThisVersionsDeletionsBeyondManyAreCountedNotKeptOneByOne)
{
    for (const bool byThisVersion : {true, false}) {
        SCOPED_TRACE(byThisVersion ? "registered by this version" : "registered by the earlier version since this version's last change");
        freshBooks();
        januaryByTheEarlierVersion();
        februaryByThisVersion();
        std::vector<int> march;
        for (int i = 0; i < 1002; ++i) {
            march.push_back(byThisVersion ? post(QStringLiteral("10/03/2011"), QStringLiteral("M%1").arg(i), 1)
                                          : Earlier::post("20110310", QStringLiteral("M%1").arg(i), 1));
        }
        for (std::size_t i = 1; i < march.size(); i += 2)
            ASSERT_TRUE(remove(march[i]));
        EXPECT_EQ(ChosenCompany::counterValue(JournalKeysLeftCounter), 2008);
        EXPECT_LE(KeptRuns(ChosenCompany::counterText(JournalKeysLeftCounter)), 500);
        if (byThisVersion) {
            QStringList runs;
            for (int i = 0; i < 500; ++i)
                runs << QStringLiteral("%1-%2").arg(7 + 4 * i).arg(8 + 4 * i);
            EXPECT_EQ(ChosenCompany::counterText(JournalKeysLeftCounter), QStringLiteral("20110228,4,2002;") + runs.join(u','));
        }
        ASSERT_EQ(Earlier::printFor(QStringLiteral("20110331")).size(), 1002u);
        const PrintedBook printed = ReadPrintedBook(april(1007));
        EXPECT_TRUE(printed.lines.isEmpty());
        EXPECT_EQ(printed.debit, QStringLiteral("521,00"));
        EXPECT_TRUE(boxes.shown.empty());
        marchAgain();
        ASSERT_EQ(preview.shown.size(), 1u);
        const QStringList lines = ReadPrintedBook(PageLines(preview.shown[0])).lines;
        ASSERT_EQ(lines.size(), 1002);
        EXPECT_EQ(lines.front(), QStringLiteral("0000005 10/03/2011"));
        EXPECT_EQ(lines.back(), QStringLiteral("0001006 10/03/2011"));
    }
}

// The earlier version prints January (A, lines 1-2) having registered 1,002 entries of 10 February;
// this version's first posting records its book, checked against its pages, or so did an earlier
// build, with no check. This version then deletes every other entry of February: what is kept of
// those deletions stays of one run of keys, the book checked once; January prints again as its
// paper.
TEST_F(EarlierVersionAfterThis, ThisVersionsDeletionsAfterTheEarlierVersionsFirstBookKeepABoundedRecord)
{
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "recorded by this build" : "recorded by an earlier build");
        freshBooks();
        Earlier::post("20110110", QStringLiteral("A"), 10);
        std::vector<int> february;
        for (int i = 0; i < 1002; ++i)
            february.push_back(Earlier::post("20110210", QStringLiteral("F%1").arg(i), 1));
        ASSERT_EQ(Earlier::printFor(QStringLiteral("20110131")).size(), 2u);
        ASSERT_GT(post(QStringLiteral("15/02/2011"), QStringLiteral("Febbraio"), 7), 0);
        EXPECT_EQ(ChosenCompany::counterValue(EarlierJournalBookCounter), 2006);
        if (!checked) {
            ASSERT_EQ(VmxDelete(CounterArchive.Handle, EarlierBookDeletionsCounter), 0);
        }
        for (std::size_t i = 1; i < february.size(); i += 2)
            ASSERT_TRUE(remove(february[i]));
        EXPECT_EQ(ChosenCompany::counterValue(EarlierBookDeletionsCounter), 1);
        EXPECT_EQ(ChosenCompany::counterText(EarlierBookDeletionsCounter), QStringLiteral("1-2006"));
        boxes.shown.clear();
        EXPECT_EQ(ReadPrintedBook(trial("01/01/2011", "31/01/2011", 1)).lines, QStringList({"0000001 10/01/2011", "0000002 10/01/2011"}));
        EXPECT_TRUE(boxes.shown.empty());
    }
}

// This version prints February (B, lines 3-4), then March for good without a line; the earlier
// version then registers an entry of 15 March and one of 10 April and prints April (the April entry
// as lines 5-6). The entry of 15 March, dated before that print's range, is no line of its pages: a
// late line this version prints, found by its next print or by a change before it.
TEST_F(EarlierVersionAfterThis, APrintWithoutLinesLeavesWhereThisVersionLeftTheBook)
{
    const struct {
        const char* what;
        bool postingFirst;
        QStringList may;
        const char* total;
    } cases[] = {
        {"found by the next print", false, {"0000007 15/03/2011", "0000008 15/03/2011"}, "40,00"},
        {"found by a change",
         true,
         {"0000007 15/03/2011", "0000008 15/03/2011", "0000009 05/05/2011", "0000010 05/05/2011"},
         "47,00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshBooks();
        januaryByTheEarlierVersion();
        februaryByThisVersion();
        EXPECT_TRUE(ReadPrintedBook(definitive("01/03/2011", "31/03/2011", 5)).lines.isEmpty());
        Earlier::post("20110315", QStringLiteral("Tardiva"), 10);
        Earlier::post("20110410", QStringLiteral("Aprile"), 10);
        EXPECT_EQ(Earlier::printFor(QStringLiteral("20110430")).size(), 2u);
        if (c.postingFirst) {
            ASSERT_GT(post(QStringLiteral("05/05/2011"), QStringLiteral("Maggio"), 7), 0);
        }
        boxes.shown.clear();
        const PrintedBook may = ReadPrintedBook(definitive("01/05/2011", "31/05/2011", 7));
        EXPECT_EQ(may.lines, c.may);
        EXPECT_EQ(may.debit, QLatin1String(c.total)) << "the totals of every line on paper";
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(ReadPrintedBook(trial("01/04/2011", "30/04/2011", 5)).lines, QStringList({"0000005 10/04/2011", "0000006 10/04/2011"}));
    }
}

// The earlier version registers entries of 10 January (A), 2 February (B) and 28 January (C), in
// that order, and prints January (A and C, lines 1-4); this version then revises or deletes B,
// never on those pages. January prints again as its paper; where a line January's pages may hold
// left the journal otherwise, it is refused.
TEST_F(EarlierVersionAfterThis, AReprintIsRefusedOnlyWhereALineThePagesMayHoldLeftTheJournal)
{
    const struct {
        const char* what;
        std::function<void(int b)> change;
        bool refused;
    } cases[] = {
        {"B revised by this version", [](int b) { EXPECT_GT(revise(b, QStringLiteral("B rivista"), 30), 0); }, false},
        {"B deleted by this version", [](int b) { EXPECT_TRUE(remove(b)); }, false},
        // The line is kept as read, whatever another window reads into the journal's buffer while
        // the two questions wait.
        {"B's last line deleted alone by this version, another window reading A meanwhile",
         [this](int b) {
             boxes.answers = {MessageResult::Yes, MessageResult::Yes};
             boxes.whileShown = [] {
                 QString indexKey, primaryKey;
                 EXPECT_EQ(VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(1), indexKey, primaryKey, JournalArchive.Read), 0);
             };
             EXPECT_EQ(DeleteSingleJournalLine(EightDigitKey(b + 1)), LineDeletion::Deleted);
             boxes.whileShown = nullptr;
         },
         false},
        {"B revised by this version, then February printed",
         [this](int b) {
             EXPECT_GT(revise(b, QStringLiteral("B rivista"), 30), 0);
             EXPECT_EQ(ReadPrintedBook(definitive("01/02/2011", "28/02/2011", 5)).lines.size(), 2);
         },
         false},
        // Nothing tells the journal that B was never on those pages.
        {"B deleted by the earlier version",
         [](int b) {
             Earlier::remove(b);
             EXPECT_GT(post(QStringLiteral("15/02/2011"), QStringLiteral("Febbraio"), 7), 0);
         },
         true},
        {"A deleted by this version", [](int) { EXPECT_TRUE(remove(1)); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshBooks();
        Earlier::post("20110110", QStringLiteral("A"), 10);
        const int b = Earlier::post("20110202", QStringLiteral("B"), 10);
        Earlier::post("20110128", QStringLiteral("C"), 10);
        Earlier::printFor(QStringLiteral("20110131"));
        c.change(b);
        trialOrRefused("01/01/2011", "31/01/2011", 1);
        if (c.refused) {
            EXPECT_TRUE(preview.shown.empty());
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, RefusedText("31/01/2011", 4));
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty());
        ASSERT_EQ(preview.shown.size(), 1u);
        const PrintedBook book = ReadPrintedBook(PageLines(preview.shown[0]));
        EXPECT_EQ(book.lines, QStringList({"0000001 10/01/2011", "0000002 10/01/2011", "0000003 28/01/2011", "0000004 28/01/2011"}));
        EXPECT_EQ(book.debit, QStringLiteral("20,00"));
    }
}

} // namespace
