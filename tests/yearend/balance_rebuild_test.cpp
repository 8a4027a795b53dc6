// The rebuild of the chart's progressives from the journal: each account holds the sums of the
// lines of the working year that reach it, and its closing balance is opening + debit - credit.
#include "RebuildFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/isam/StatusReport.h"
#include "core/posting/AccountPosting.h"
#include "journal/EntryCancellation.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "support/TestSeed.h"

#include <QFile>
#include <gmock/gmock.h>

#include <functional>
#include <random>

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Two tests approach the rebuild from opposite sides. The table test writes lines by hand over a
// chart whose progressives are wrong, rebuilds, and checks the sums, the missing accounts, the
// boxes and the bar. The random test sends entries through the posting engine, after which the
// rebuild must find the chart right and rewrite no account.
class BalanceRebuild : public RebuildFixture {};

// A journal line in the shape putLine takes: the date is yyyymmdd, and lines with the same entry
// number belong to one entry.
struct Line {
    int key;
    const char* date;
    const char* account;
    double debit;
    double credit;
    int entry;
    // Cases leave this out except for the lines of the opening entry, which carry "ap".
    const char* kind = "mg";
};

// The opening entry of the year: each account's own line, then the counter-line on the transit
// account 00123.
const std::vector<Line> OpeningEntry = {
    {11, "20110101", "00101", 500, 0, 11, "ap"},
    {12, "20110101", "00123", 0, 500, 11, "ap"},
    {13, "20110101", "00103", 0, 300, 11, "ap"},
    {14, "20110101", "00123", 300, 0, 11, "ap"},
};
// Signed, debit positive. The 500 of 00101 stands again on its conto 00010 and its mastro 00001,
// the -300 of 00103 on 00020 and 00002. These figures already contain the own-account lines of
// OpeningEntry, so counting those lines as well would double them.
const std::map<QString, double> OpeningBalances = {{"00101", 500}, {"00010", 500}, {"00001", 500},
                                                   {"00103", -300}, {"00020", -300}, {"00002", -300}};

Progressives amounts(double debit, double credit)
{
    return {Money::fromDouble(debit), Money::fromDouble(credit)};
}

// Works on a copy, so the shared OpeningEntry keeps its four lines for the other cases.
std::vector<Line> without(std::vector<Line> lines, int key)
{
    std::erase_if(lines, [&](const Line& line) { return line.key == key; });
    return lines;
}

std::vector<Line> operator+(std::vector<Line> a, const std::vector<Line>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(BalanceRebuild, EveryAccountHoldsTheLinesOfTheYearThatReachIt)
{
    // "n" marks the opening entry as made, and the date is the one its lines carry. ASSERT_EQ
    // needs a function returning void, and on failure it leaves this lambda only.
    const auto markOpeningEntryPosted = [] {
        YearStatusArchive.Write.clear();
        YearStatusArchive.Write.OpeningEntryMade = QStringLiteral("n");
        YearStatusArchive.Write.OpeningEntryDate = QStringLiteral("20110101");
        ASSERT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusArchive.Write, WriteMode::Write), 0);
    };
    // Worked example, the opening entry with two later lines: 500 on 00101 and 300 on 00103 are
    // skipped, as the opening balances hold them. The counter-lines give 00123 300 debit and 500
    // credit; with the 50 credited to 00101, conto 00010 and mastro 00001 come to 300 and 550. In
    // the missing-conto case the 5 debited to 00105 is absent from mastro 00001 too, though that
    // mastro exists.
    const struct Case {
        const char* name;
        std::vector<Line> lines;
        std::map<QString, double> opening;
        std::function<void()> before;  // after the lines are written, before the rebuild
        std::map<QString, Progressives> expected;  // accounts not named: nothing
        std::vector<QString> missing;
        // A line that adds to no account still counts: the case with four opening lines and two
        // others expects 6.
        int linesRead;  // of the working year, each a step of the bar
    } cases[] = {
        {"an empty journal: the opening balances alone", {}, OpeningBalances, {}, {}, {}, 0},
        {"lines of the years before and after are not counted",
         {{1, "20101231", "00101", 100, 0, 1}, {2, "20101231", "00103", 0, 100, 1},
          {3, "20110315", "00101", 40, 0, 3}, {4, "20110315", "00104", 0, 40, 3},
          {5, "20111231", "00102", 0.01, 0, 5}, {6, "20111231", "00104", 0, 0.01, 5},
          {7, "20120102", "00102", 7, 0, 7}, {8, "20120102", "00104", 0, 7, 7}},
         {},
         {},
         {{"00101", amounts(40, 0)}, {"00102", amounts(0.01, 0)}, {"00010", amounts(40.01, 0)}, {"00001", amounts(40.01, 0)},
          {"00104", amounts(0, 40.01)}, {"00020", amounts(0, 40.01)}, {"00002", amounts(0, 40.01)}},
         {},
         4},
        {"a line whose account, or whose account's conto, is missing reaches no account",
         {{1, "20110401", "00101", 10, 0, 1}, {2, "20110401", "00999", 0, 10, 1},
          {3, "20110402", "00105", 5, 0, 3}, {4, "20110402", "00102", 0, 5, 3}},
         {},
         [] { ASSERT_TRUE(ChosenCompany::putAccount("00105", "s", "00001", "00030")); },
         {{"00101", amounts(10, 0)}, {"00102", amounts(0, 5)}, {"00010", amounts(10, 5)}, {"00001", amounts(10, 5)}},
         {"00030", "00999"},
         4},
        {"the first line of each pair of an opening entry is not counted", OpeningEntry +
             std::vector<Line>{{15, "20110201", "00101", 0, 50, 15}, {16, "20110201", "00104", 50, 0, 15}},
         OpeningBalances,
         markOpeningEntryPosted,
         {{"00101", amounts(0, 50)}, {"00123", amounts(300, 500)}, {"00010", amounts(300, 550)}, {"00001", amounts(300, 550)},
          {"00104", amounts(50, 0)}, {"00020", amounts(50, 0)}, {"00002", amounts(50, 0)}},
         {},
         6},
        {"the pairs of an opening entry hold when one of its lines was deleted alone", without(OpeningEntry, 11),
         OpeningBalances,
         markOpeningEntryPosted,
         {{"00123", amounts(300, 500)}, {"00010", amounts(300, 500)}, {"00001", amounts(300, 500)}},
         {},
         3},
        {"an opening entry cancelled by the review leaves the opening balances", OpeningEntry, OpeningBalances,
         [&] {
             // Posted as the opening entry posts: the counter-lines only.
             putChart(OpeningBalances);
             // The chart has just been put again, so the wrong progressives are gone and the
             // cancellation has exactly these two amounts to take back.
             ASSERT_TRUE(PostAmountsToAccountProgressives(QStringLiteral("00123"), 0, 500));
             ASSERT_TRUE(PostAmountsToAccountProgressives(QStringLiteral("00123"), 300, 0));
             markOpeningEntryPosted();
             // The answer has to be queued before the call that asks for it. The entry to cancel
             // is passed through the global SelectedEntryNumber, its kind as the argument.
             boxes.queueAnswer(MessageResult::Yes);
             SelectedEntryNumber = QStringLiteral("11");
             CancelYearEndEntry(QStringLiteral("ap"));
             // Drops the boxes of the cancellation, since the check below counts one box for each
             // missing account.
             boxes.shown.clear();
         },
         {},
         {},
         0},
        {"an opening balance without an opening-entry line is kept once",
         {{1, "20110301", "00101", 20, 0, 1}, {2, "20110301", "00104", 0, 20, 1}},
         {{"00102", 250}, {"00010", 250}, {"00001", 250}},
         markOpeningEntryPosted,
         {{"00101", amounts(20, 0)}, {"00010", amounts(20, 0)}, {"00001", amounts(20, 0)}, {"00104", amounts(0, 20)},
          {"00020", amounts(0, 20)}, {"00002", amounts(0, 20)}},
         {},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old Books must be gone before the new one is built: make_unique alone would
        // construct the second while the first was still alive, because the assignment destroys
        // the old object last.
        books.reset();
        books = std::make_unique<Books>();
        boxes.shown.clear();
        // Progressives wrong on every account, as after a line deleted alone.
        putChart(c.opening, amounts(1234.56, 0.07));
        for (const Line& line : c.lines)
            putLine(line.key, QLatin1String(line.date), QLatin1String(line.account), line.debit, line.credit, line.entry,
                    QLatin1String(line.kind));
        // Cases that give {} hold an empty std::function, and calling that would throw.
        if (c.before)
            c.before();
        RecordedProgress progress;
        const RebuiltBalances rebuilt = RebuildAccountBalances(progress);
        EXPECT_TRUE(rebuilt.done);
        // Goes through the whole list of codes, not just the expected ones, so a wrong starting
        // amount left on an account without lines is caught as well.
        for (const char* code : Codes) {
            const auto found = c.expected.find(QLatin1String(code));
            EXPECT_EQ(progressives(QLatin1String(code)), found == c.expected.end() ? Progressives{} : found->second) << code;
        }
        EXPECT_THAT(rebuilt.missingAccounts, ElementsAreArray(c.missing));
        // Each missing account is reported once, as a look-up of the chart that found nothing.
        ASSERT_EQ(boxes.shown.size(), c.missing.size());
        for (const auto& box : boxes.shown)
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Errore:  1\rOperazione: lettura dati\rArchivio: piano conti\r")))
                << box.text.toStdString();
        // The bar: half as long again as the last line number, one step per line of the year read.
        const int last = ChosenCompany::counterValue(QStringLiteral("mc"));
        // The length follows the counter, not the lines of the year: a last number of 8 gives 12,
        // however many of those lines fall in 2011. With the counter at 0 the maximum is expected
        // to stay at -1.
        EXPECT_EQ(progress.maximum, last == 0 ? -1 : last * 1.5);
        EXPECT_EQ(progress.lines, c.linesRead);
    }
}

// Entries posted, revised and removed through the posting engine keep the progressives the rebuild
// finds: it rewrites nothing.
TEST_F(BalanceRebuild, PostingsThroughTheEngineLeaveNothingToRebuild)
{
    // Posting, loading, removing and replacing all get this same set.
    constexpr JournalPostingPositions Positions{223, {224, 225}, 226, 227, {228, 229}, 230, 231, 232, 458, 460, 462, 461, 463};
    const unsigned seed = TestSeed();
    // A failure prints the seed, which is needed to run the same sequence again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Amounts run from 0.01 to 9999.99, so no line is zero. Days stop at 28 to be valid in every
    // month, and the account range must match the five names below.
    std::uniform_int_distribution<int> cents(1, 999999), account(0, 4), day(1, 28), month(1, 12);
    const char* names[] = {"Conto 00101", "Conto 00102", "Conto 00103", "Conto 00104", "Conto 00123"};
    putChart({{"00101", 100.5}, {"00010", 100.5}, {"00001", 100.5}, {"00104", -100.5}, {"00020", -100.5}, {"00002", -100.5}});
    std::vector<QString> entries;
    for (int n = 0; n < 60; ++n) {
        EntryDraft entry;
        entry.registrationDate = QStringLiteral("%1/%2/2011").arg(day(random), 2, 10, QLatin1Char('0')).arg(month(random), 2, 10, QLatin1Char('0'));
        entry.documentDate = entry.registrationDate;
        entry.description = QStringLiteral("Prova");
        const Money first = Money::fromCents(cents(random)), second = Money::fromCents(cents(random));
        // Two debits and one credit of their sum, so the entry balances: 1.00 and 2.50 give 3.50.
        // The draws are independent, so one account may appear on several lines, even on both
        // sides.
        entry.lines = {{QLatin1String(names[account(random)]), {}, first, {}},
                       {QLatin1String(names[account(random)]), {}, second, {}},
                       {QLatin1String(names[account(random)]), {}, {}, first + second}};
        entry.rows = GenericEntryRows(entry.lines);
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted);
        entries.push_back(posted->entryNumber);
        // Every fifth round also touches an earlier entry, or the one just posted: n = 4, 14, 24
        // and so on revise it, n = 9, 19, 29 and so on remove it. Of the 60 entries 54 remain.
        if (n % 5 == 4) {
            QString& chosen = entries[std::size_t(random() % entries.size())];
            const auto loaded = LoadJournalEntry(chosen, Positions);
            ASSERT_TRUE(loaded);
            if (n % 10 == 9) {
                ASSERT_TRUE(RemoveJournalEntry(*loaded, Positions));
                // Erases by a copy: chosen refers to an element of this same vector, which changes
                // as the elements shift down.
                std::erase(entries, QString(chosen));
            } else {
                // The chosen entry is replaced by this round's draft with a first debit of 0.07.
                // The credit is changed with it to keep the balance, and the rows are derived
                // again because they were made from the old lines.
                entry.lines[0].debit = Money::fromCents(7);
                entry.lines[2].credit = Money::fromCents(7) + second;
                entry.rows = GenericEntryRows(entry.lines);
                const auto revised = ReplaceJournalEntry(*loaded, entry, Positions);
                ASSERT_TRUE(revised);
                // Writes the number through the reference, so that a later round loads the entry
                // under the number it has now.
                chosen = revised->entryNumber;
            }
        }
    }
    // Taken before the rebuild: equal dumps show that the chart did not change, beyond the count
    // of zero that the rebuild itself reports.
    const QStringList before = dumpChart();
    const RebuiltBalances rebuilt = rebuild();
    EXPECT_TRUE(rebuilt.done);
    EXPECT_EQ(rebuilt.accountsRewritten, 0);
    EXPECT_EQ(dumpChart(), before);
    expectProgressivesOfTheLines();
    EXPECT_THAT(boxes.shown, IsEmpty());
}

} // namespace
