// Entries revised or cancelled after their lines were printed for good: the pages printed keep
// them, so the book's totals go on from those printed, whatever left the journal since; a revised
// entry's new lines are lines not yet printed, which the next definitive print takes in first,
// numbered on from the book, as the entry now stands.
#include "JournalBookFixture.h"

#include "journal/JournalPosting.h"

#include <functional>

namespace {

constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463, {}, {}};

// Each printed journal line as number, date, account and amount, and the progressive totals.
struct BookPage {
    QStringList lines;
    QString debit;
    QString credit;
};

BookPage ReadPage(const QStringList& page)
{
    BookPage book;
    for (qsizetype i = 0; i < page.size(); ++i) {
        const QString& text = page[i];
        if (text.size() > 18 && text[0].isDigit() && i + 1 < page.size())
            book.lines << text.left(18) + u' ' + page[i + 1].mid(39).simplified();
        else if (text.startsWith(QStringLiteral("Dare : ")))
            book.debit = text.mid(7);
        else if (text.startsWith(QStringLiteral("Avere: ")))
            book.credit = text.mid(7);
    }
    return book;
}

// The giroconto of 15 February (entry 3 of the sample journal) as typed again: `amount` from
// `account` to 00103.
EntryDraft Giroconto(const char* account, double amount)
{
    EntryDraft entry;
    entry.registrationDate = QStringLiteral("15/02/2011");
    entry.documentNumber = QStringLiteral("12");
    entry.documentDate = QStringLiteral("14/02/2011");
    entry.description = QStringLiteral("Giroconto");
    entry.linesAddWords = false;
    const Money money = Money::fromDouble(amount);
    entry.lines = {{QString(), QString(), money, {}, {}, {}, QLatin1String(account)},
                   {QString(), QString(), {}, money, {}, {}, QStringLiteral("00103")}};
    return entry;
}

struct Revision {
    const char* what;
    std::function<bool(const LoadedEntry&)> apply;
    QStringList april;  // the next definitive print's lines
    const char* total;  // and its totals
};

void PrintTo(const Revision& revision, std::ostream* out)
{
    *out << revision.what;
}

const Revision Revisions[] = {
    {"amount revised",
     [](const LoadedEntry& old) { return ReplaceJournalEntry(old, Giroconto("00101", 300), Positions).has_value(); },
     {"0000008 15/02/2011 Conto 00101 300,00", "0000009 15/02/2011 Conto 00103 300,00", "0000010 20/04/2011 Conto 00101 10,00",
      "0000011 20/04/2011 Conto 00103 10,00"},
     "2.780,50"},
    {"account revised",
     [](const LoadedEntry& old) { return ReplaceJournalEntry(old, Giroconto("00102", 250.5), Positions).has_value(); },
     {"0000008 15/02/2011 Conto 00102 250,50", "0000009 15/02/2011 Conto 00103 250,50", "0000010 20/04/2011 Conto 00101 10,00",
      "0000011 20/04/2011 Conto 00103 10,00"},
     "2.731,00"},
    {"entry cancelled", [](const LoadedEntry& old) { return RemoveJournalEntry(old, Positions); },
     {"0000008 20/04/2011 Conto 00101 10,00", "0000009 20/04/2011 Conto 00103 10,00"}, "2.480,50"},
};

// The sample journal, with the chart and counters a posting needs.
class JournalBookRevised : public JournalBookFixture {
protected:
    void SetUp() override
    {
        JournalBookFixture::SetUp();
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::EntryRowArchive), ArchiveDefs::EntryRowArchive), 0);
        ASSERT_TRUE(ChosenCompany::putPostingChart());
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 30));
        put(std::vector<WrittenLine>(std::begin(SampleJournal), std::end(SampleJournal)));
    }

    BookPage print(const char* from, const char* to, int firstLine, bool definitive)
    {
        JournalBookChoices run = choices(from, to, firstLine);
        run.definitive = definitive;
        run.options.preview = !definitive;
        printer.printed.clear();
        preview.shown.clear();
        PrintJournalBook(run);
        const auto& pages = definitive ? printer.printed : preview.shown;
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? BookPage{} : ReadPage(PageLines(pages[0]));
    }
    static bool cancel(const char* entryNumber)
    {
        const std::optional<LoadedEntry> old = LoadJournalEntry(QLatin1String(entryNumber), Positions);
        return old && RemoveJournalEntry(*old, Positions);
    }
};

class JournalBookRevisions : public JournalBookRevised, public ::testing::WithParamInterface<Revision> {};

TEST_P(JournalBookRevisions, TheBookGoesOnFromItsPrintedTotalsAndTakesTheEntryAsItNowStands)
{
    const Revision& revision = GetParam();
    const BookPage quarter = print("01/01/2011", "31/03/2011", 1, true);
    ASSERT_EQ(quarter.lines.size(), 7);
    ASSERT_EQ(quarter.debit, QStringLiteral("2.470,50"));

    const std::optional<LoadedEntry> old = LoadJournalEntry(QStringLiteral("3"), Positions);
    ASSERT_TRUE(old);
    ASSERT_TRUE(revision.apply(*old));

    const BookPage aprilTrial = print("01/04/2011", "30/04/2011", 8, false);
    const BookPage april = print("01/04/2011", "30/04/2011", 8, true);
    EXPECT_EQ(april.lines, revision.april);
    EXPECT_EQ(april.debit, QLatin1String(revision.total));
    EXPECT_EQ(april.credit, QLatin1String(revision.total));
    EXPECT_EQ(aprilTrial.lines, april.lines) << "a trial print numbers and carries as the definitive one";
    EXPECT_EQ(aprilTrial.debit, april.debit);
    EXPECT_EQ(counter("giornale").Value, 7 + revision.april.size());

    // The quarter's pages again: the lines still in the journal, under the totals they were printed with.
    const BookPage again = print("01/01/2011", "31/03/2011", 1, false);
    EXPECT_EQ(again.lines, QStringList({"0000001 03/01/2011 Conto 00101 1.000,00", "0000002 03/01/2011 Conto 00102 1.000,00",
                                        "0000005 10/03/2011 Conto 00102 1.220,00", "0000006 10/03/2011 Conto 00103 1.000,00",
                                        "0000007 10/03/2011 Conto 00101 220,00"}));
    EXPECT_EQ(again.debit, QStringLiteral("2.470,50"));
    EXPECT_EQ(again.credit, QStringLiteral("2.470,50"));

    // A print with no line carries the book's totals on.
    const BookPage may = print("01/05/2011", "31/05/2011", 8 + revision.april.size(), true);
    EXPECT_TRUE(may.lines.isEmpty());
    EXPECT_EQ(may.debit, QLatin1String(revision.total));
}

INSTANTIATE_TEST_SUITE_P(Revisions, JournalBookRevisions, ::testing::ValuesIn(Revisions),
                         [](const ::testing::TestParamInfo<Revision>& info) {
    return QString::fromLatin1(info.param.what).replace(u' ', u'_').toStdString();
});

// Pages printed again once the last lines of the quarter's print left the journal: they end under
// the totals printed, not under those of the lines left.
TEST_F(JournalBookRevised, AReprintEndsUnderThePrintedTotalsWhateverLinesLeftIt)
{
    print("01/01/2011", "31/03/2011", 1, true);
    print("01/04/2011", "30/04/2011", 8, true);
    ASSERT_TRUE(cancel("5"));
    const ReprintCase cases[] = {
        {"the quarter", "01/01/2011", "31/03/2011", 1,
         {"0000001 03/01/2011 Conto 00101 1.000,00", "0000002 03/01/2011 Conto 00102 1.000,00", "0000003 15/02/2011 Conto 00101 250,50",
          "0000004 15/02/2011 Conto 00103 250,50"},
         "2.470,50"},
        {"March, all its lines gone", "01/03/2011", "31/03/2011", 5, {}, "2.470,50"},
        {"from February through April", "01/02/2011", "30/04/2011", 3,
         {"0000003 15/02/2011 Conto 00101 250,50", "0000004 15/02/2011 Conto 00103 250,50", "0000008 20/04/2011 Conto 00101 10,00",
          "0000009 20/04/2011 Conto 00103 10,00"},
         "2.480,50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BookPage again = print(c.from, c.to, c.firstLine, false);
        EXPECT_EQ(again.lines, c.lines);
        EXPECT_EQ(again.debit, QLatin1String(c.total));
        EXPECT_EQ(again.credit, QLatin1String(c.total));
    }
}

// Pages printed again to the book's date once every line of its last print left the journal: they
// end under that print's totals, as printed, not under those of the print before.
TEST_F(JournalBookRevised, AReprintToTheBooksDateEndsUnderItsLastPrintWithNoLineLeft)
{
    print("01/01/2011", "31/03/2011", 1, true);
    print("01/04/2011", "30/04/2011", 8, true);
    ASSERT_TRUE(cancel("8"));
    const BookPage again = print("01/01/2011", "30/04/2011", 1, false);
    EXPECT_EQ(again.lines, QStringList({"0000001 03/01/2011 Conto 00101 1.000,00", "0000002 03/01/2011 Conto 00102 1.000,00",
                                        "0000003 15/02/2011 Conto 00101 250,50", "0000004 15/02/2011 Conto 00103 250,50",
                                        "0000005 10/03/2011 Conto 00102 1.220,00", "0000006 10/03/2011 Conto 00103 1.000,00",
                                        "0000007 10/03/2011 Conto 00101 220,00"}));
    EXPECT_EQ(again.debit, QStringLiteral("2.480,50"));
    EXPECT_EQ(again.credit, QStringLiteral("2.480,50"));
}

// A book printed for good before the totals of its prints were kept: the next definitive print
// carries the sum of its lines printed for good as they are now, once; from then on the totals it
// printed.
TEST_F(JournalBookRevised, ABookWhoseTotalsWereNotKeptCarriesItsLinesOnceThenItsPrintedTotals)
{
    print("01/01/2011", "31/03/2011", 1, true);
    ASSERT_EQ(VmxDelete(CounterArchive.Handle, JournalBookTotalsCounter), 0);
    ASSERT_TRUE(cancel("3"));
    const BookPage april = print("01/04/2011", "30/04/2011", 8, true);
    EXPECT_EQ(april.lines.size(), 2);
    EXPECT_EQ(april.debit, QStringLiteral("2.230,00"));
    ASSERT_TRUE(cancel("8"));
    EXPECT_EQ(print("01/05/2011", "31/05/2011", 10, true).debit, QStringLiteral("2.230,00"));
}

} // namespace
