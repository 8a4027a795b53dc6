// Which lines a print for good of an earlier version, found after this version left the book, holds:
// told from its count, the keys the journal had when this version left the book and the keys left
// empty since; and the keys this version keeps in a counter's text.
#include "journal/book/JournalKeysLeft.h"
#include "journal/book/LaterPrintLines.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using P = LaterPlace;

struct PlaceCase {
    const char* what;
    std::vector<LaterPrintLine> lines;
    std::int32_t count;
    std::int32_t keptKey;
    std::int32_t mayHaveLeft;
    std::vector<LaterPlace> places;
};

TEST(LaterPrintLines, EachLineIsNumberedOnlyWhereThePagesCanBeTold)
{
    const PlaceCase cases[] = {
        {"the lines the journal held then fill the pages: those registered later are on none",
         {{3, "20110310"}, {4, "20110310"}, {9, "20110305"}, {10, "20110320"}}, 2, 5, 0, {P::Numbered, P::Numbered, P::Late, P::Late}},
        {"as many lines as the pages, none gone", {{9, "20110310"}, {10, "20110320"}}, 2, 0, 0, {P::Numbered, P::Numbered}},
        {"as many lines as the pages, one may be gone", {{9, "20110310"}, {10, "20110320"}}, 2, 0, 1, {P::Untold, P::Untold}},
        // A print to 15 March holding none, then one to 31 March holding the lines of 20 and 25 March,
        // prints the same count: the line of 10 March may be a late line for that version.
        {"one line more, dated after another registered after then",
         {{9, "20110310"}, {10, "20110320"}, {11, "20110325"}}, 2, 0, 0, {P::Untold, P::Untold, P::Untold}},
        {"one line more, dated before every other", {{9, "20110320"}, {10, "20110320"}, {11, "20110305"}}, 2, 0, 0,
         {P::Numbered, P::Numbered, P::Late}},
        {"fewer lines than the pages, one gone", {{9, "20110310"}}, 2, 0, 1, {P::Untold}},
        {"fewer lines than the pages, none gone: not pages printed as told", {{9, "20110310"}}, 2, 0, 0, {P::Untold}},
        {"more lines of then than the pages: not pages printed as told", {{3, "20110310"}, {4, "20110310"}, {5, "20110311"}}, 2, 10,
         0, {P::Untold, P::Untold, P::Untold}},
        {"the lines of then are the pages, whatever may be gone", {{3, "20110310"}, {4, "20110310"}, {12, "20110311"}}, 2, 10, 5,
         {P::Numbered, P::Numbered, P::Late}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceLaterPrintLines(c.lines, c.count, c.keptKey, c.mayHaveLeft), c.places);
    }
}

// An entry's lines are all on the pages or all off them: the pages are placed entry by entry.
TEST(LaterPrintLines, TheLinesOfAnEntryArePlacedTogether)
{
    const PlaceCase cases[] = {
        // C held then; of D and F, registered after, only D fits the pages whole: F is a late line.
        {"an entry of three lines fitting no page whole",
         {{5, "20110315", 5}, {6, "20110315", 5}, {7, "20110310", 7}, {8, "20110310", 7}, {9, "20110312", 9}, {10, "20110312", 9},
          {11, "20110312", 9}},
         4, 6, 0, {P::Numbered, P::Numbered, P::Numbered, P::Numbered, P::Late, P::Late, P::Late}},
        // A print to 15 March holding D, or one holding none then one to 31 March holding E.
        {"either entry may be on the pages", {{9, "20110310", 9}, {10, "20110310", 9}, {11, "20110320", 11}, {12, "20110320", 11}}, 2, 0,
         0, {P::Untold, P::Untold, P::Untold, P::Untold}},
        {"an entry registered after a line of the pages, of the same date, is on none",
         {{9, "20110310", 0}, {10, "20110310", 10}, {11, "20110310", 10}}, 1, 0, 0, {P::Numbered, P::Late, P::Late}},
        {"an entry with a line gone, whole or off the pages",
         {{9, "20110310", 9}, {11, "20110320", 11}, {12, "20110320", 11}}, 2, 0, 1, {P::Untold, P::Untold, P::Untold}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PlaceLaterPrintLines(c.lines, c.count, c.keptKey, c.mayHaveLeft), c.places);
    }
}

// The journal of keys 1 to 12: lines of `dates` under their keys (0: no line), each entry of two
// lines, the first key its number.
JournalKeys Keys(const std::vector<const char*>& dates)
{
    JournalKeys keys;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const std::int32_t key = std::int32_t(i) + 1;
        if (dates[i])
            keys.lines.push_back({key, QLatin1String(dates[i]), key - (key + 1) % 2, false});
    }
    keys.lastKey = std::int32_t(dates.size());
    return keys;
}

TEST(LaterPrintLines, ALineThePagesMayHoldHasLeftTheJournalWhereAKeyLeftEmptyCanTellIt)
{
    const JournalKeysLeft left{{4, QStringLiteral("20110228")}, 6, 2, {}};
    JournalKeysLeft deletedHere = left;
    deletedHere.deleted.add(8);
    const struct {
        const char* what;
        JournalKeys keys;
        std::optional<JournalKeysLeft> left;
        std::int32_t mayHaveLeft;
    } cases[] = {
        {"no key empty", Keys({"20110110", "20110110", "20110210", "20110210", "20110310", "20110310", "20110320", "20110320"}), left, 0},
        {"a key left empty since, the next line of its entry dated in the pages' range",
         Keys({"20110110", "20110110", "20110210", "20110210", "20110310", "20110310", nullptr, "20110320"}), left, 1},
        {"a key left empty since, the next line of its entry dated after the pages",
         Keys({"20110110", "20110110", "20110210", "20110210", "20110310", "20110310", nullptr, "20110420"}), left, 0},
        {"a key left empty since by this version", Keys({"20110110", "20110110", "20110210", "20110210", "20110310", "20110310", "20110320", nullptr}),
         deletedHere, 0},
        {"a key left empty since, not by this version",
         Keys({"20110110", "20110110", "20110210", "20110210", "20110310", "20110310", "20110320", nullptr}), left, 1},
        {"keys empty then, no line dated after the book gone since",
         Keys({nullptr, nullptr, "20110210", "20110210", "20110310", "20110310", "20110320", "20110320"}), left, 0},
        {"a line dated after the book gone since, under the keys of then",
         Keys({"20110110", "20110110", "20110210", "20110210", nullptr, nullptr, "20110320", "20110320"}), left, 2},
        {"the keys of then not known", Keys({nullptr, nullptr, "20110210", "20110210", "20110310", "20110310", "20110320", "20110320"}),
         std::nullopt, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LinesThatMayHaveLeft(c.keys, c.left, QStringLiteral("20110228"), QStringLiteral("20110331")), c.mayHaveLeft);
    }
}

TEST(LaterPrintLines, KeysAreKeptAsRunsAndReadBack)
{
    KeyRuns runs;
    for (const std::int32_t key : {7, 3, 4, 9, 8, 12})
        runs.add(key);
    EXPECT_EQ(runs.text(), QStringLiteral("3-4,7-9,12"));
    EXPECT_EQ(KeyRuns::read(runs.text()), runs);
    EXPECT_TRUE(runs.contains(8));
    EXPECT_FALSE(runs.contains(10));
    EXPECT_EQ(runs.countUpTo(8), 4);
    runs.dropBetween(3, 8);
    EXPECT_EQ(runs.text(), QStringLiteral("3,9,12"));
    for (const char* damaged : {"3-", "a", "4,3", "5-2", "3-4,5", "0"})
        EXPECT_FALSE(KeyRuns::read(QString::fromLatin1(damaged))) << damaged;
    EXPECT_TRUE(KeyRuns::read(QString()).has_value());
}

TEST(LaterPrintLines, TheKeysAsThisVersionLeftTheBookReadBack)
{
    JournalKeysLeft kept{{4, QStringLiteral("20110228")}, 6, 2, {}};
    kept.deleted.add(8);
    CounterRecord counter;
    counter.Value = kept.lastKey;
    counter.Text = JournalKeysLeftText(kept);
    EXPECT_EQ(counter.Text, QStringLiteral("20110228,4,2;8"));
    EXPECT_EQ(ReadJournalKeysLeft(counter), kept);
    for (const char* damaged : {"20110228,4,2", "2011022,4,2;", "20110228,4;", "20110228,4,x;", "20110228,4,2;a"}) {
        counter.Text = QLatin1String(damaged);
        EXPECT_FALSE(ReadJournalKeysLeft(counter)) << damaged;
    }
}

} // namespace
