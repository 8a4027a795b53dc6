// The first change this version makes to a year's journal whose book an earlier version printed
// for good (the counter "giornale" with a date, no "giornsegno") records, in its own unit of work,
// what the journal held then: the last key, and the lines dated up to that date with their totals.
// Nothing is recorded for a book never printed or printed by this version, and nothing twice.
#include "JournalFixture.h"

#include "journal/EntryCancellation.h"
#include "journal/SingleLineDeletion.h"
#include "journal/book/EarlierJournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/counters/CounterKeys.h"

#include <functional>

namespace {

// The change a test makes, on books holding entry 1 (lines 1 to 4, 15 March 2011) and entry 5
// (lines 5 to 8, 2 April 2011).
struct Change {
    const char* what;
    std::function<bool(ScriptedMessagePresenter& boxes)> make;
};

EntryDraft April()
{
    EntryDraft entry = JournalFixture::fourLines(7, 3);
    entry.registrationDate = entry.documentDate = QStringLiteral("02/04/2011");
    return entry;
}

bool Revise(const QString& number)
{
    const auto loaded = LoadJournalEntry(number, JournalFixture::Positions);
    if (!loaded)
        return false;
    EntryDraft corrected = GenericEntryOfLoaded(*loaded);
    corrected.lines[0].debit = Money::fromDouble(60);
    corrected.lines[2].credit = Money::fromDouble(60);
    corrected.rows = GenericEntryRows(corrected.lines);
    return ReplaceJournalEntry(*loaded, corrected, JournalFixture::Positions).has_value();
}

const Change Changes[] = {
    {"a posting into the months printed", [](ScriptedMessagePresenter&) { return PostJournalEntry(JournalFixture::fourLines(5, 5), JournalFixture::Positions).has_value(); }},
    {"a posting after them", [](ScriptedMessagePresenter&) { return PostJournalEntry(April(), JournalFixture::Positions).has_value(); }},
    {"a revision of an entry printed", [](ScriptedMessagePresenter&) { return Revise(QStringLiteral("1")); }},
    {"a revision of a later entry", [](ScriptedMessagePresenter&) { return Revise(QStringLiteral("5")); }},
    {"a removal",
     [](ScriptedMessagePresenter&) {
         const auto loaded = LoadJournalEntry(QStringLiteral("1"), JournalFixture::Positions);
         return loaded && RemoveJournalEntry(*loaded, JournalFixture::Positions);
     }},
    {"a cancellation in place",
     [](ScriptedMessagePresenter&) {
         const auto cancelled = CancelEntryInPlace(QStringLiteral("1"), ReversalPattern::EveryLine, JournalFixture::Positions);
         return cancelled && cancelled->linesKept == 0;
     }},
    {"the deletion of one line",
     [](ScriptedMessagePresenter& boxes) {
         boxes.answers = {MessageResult::Yes, MessageResult::Yes};
         return DeleteSingleJournalLine(EightDigitKey(2)) == LineDeletion::Deleted;
     }},
};

class EarlierJournalBookNoted : public JournalFixture {
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        ASSERT_TRUE(PostJournalEntry(fourLines(100, 40), Positions));
        ASSERT_TRUE(PostJournalEntry(April(), Positions));
    }
    static QString record() { return ChosenCompany::counterText("giornprec"); }
};

// The first change of each kind records the journal as it stood before it; the next records
// nothing more.
TEST_F(EarlierJournalBookNoted, TheFirstChangeRecordsTheLinesTheJournalHeldBeforeIt)
{
    for (const Change& change : Changes) {
        SCOPED_TRACE(change.what);
        JournalFixture::Books fresh;
        SetUp();
        ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
        ASSERT_EQ(record(), QStringLiteral("none"));
        ASSERT_TRUE(change.make(boxes));
        EXPECT_EQ(ChosenCompany::counterValue("giornprec"), 8);
        EXPECT_EQ(record(), QStringLiteral("20110331,4,4,14000,14000"));
        ASSERT_TRUE(PostJournalEntry(fourLines(1, 1), Positions));
        EXPECT_EQ(ChosenCompany::counterValue("giornprec"), 8) << "recorded once";
        EXPECT_EQ(record(), QStringLiteral("20110331,4,4,14000,14000"));
    }
}

// A book never printed for good, or printed by this version (its lines marked), has nothing of an
// earlier version's to record.
TEST_F(EarlierJournalBookNoted, NothingIsRecordedForABookNeverPrintedOrPrintedByThisVersion)
{
    const struct {
        const char* what;
        const char* date;
        int marked;  // "giornsegno", -1: none
    } cases[] = {
        {"never printed", "", -1},
        {"printed by this version", "20110331", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalFixture::Books fresh;
        SetUp();
        ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, QLatin1String(c.date)));
        if (c.marked >= 0) {
            ASSERT_TRUE(ChosenCompany::putCounter("giornsegno", c.marked));
        }
        ASSERT_TRUE(PostJournalEntry(fourLines(5, 5), Positions));
        ASSERT_TRUE(Revise(QStringLiteral("1")));
        EXPECT_EQ(record(), QStringLiteral("none"));
    }
}

// Lines of other dates, a deleted line's gap and a line under a key above the counter "mc": the
// record counts the lines dated up to the date printed to, and the last key of all, which the
// counter is raised to.
TEST_F(EarlierJournalBookNoted, TheRecordCountsTheLinesUpToTheDateAndTheLastKeyOfAll)
{
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 9, "20110315"));
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    line.RegistrationDate = QStringLiteral("20110101");
    line.JournalBookKey = line.RegistrationDate;
    line.Debit = 0.5;
    ASSERT_EQ(VmxPut(journal, EightDigitKey(20), line, WriteMode::Write), 0);
    ASSERT_EQ(VmxDelete(journal, EightDigitKey(3)), 0);
    VmxClose(journal);
    ASSERT_TRUE(PostJournalEntry(April(), Positions));
    EXPECT_EQ(ChosenCompany::counterValue("giornprec"), 20);
    EXPECT_EQ(record(), QStringLiteral("20110315,9,4,14050,4000"));
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 24) << "the lines posted come after every line recorded";
}

// A record whose text can't be read is never written over: it was written once.
TEST_F(EarlierJournalBookNoted, ARecordThatCannotBeReadIsLeftAsItIs)
{
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
    ASSERT_TRUE(ChosenCompany::putCounter("giornprec", 3, "20110331,4"));
    ASSERT_TRUE(PostJournalEntry(fourLines(5, 5), Positions));
    EXPECT_EQ(ChosenCompany::counterValue("giornprec"), 3);
    EXPECT_EQ(record(), QStringLiteral("20110331,4"));
    CounterRecord damaged;
    damaged.Value = 3;
    for (const char* text : {"20110331,4", "2011033x,4,4,0,0", "20110331,4,4,1,x", "20110331,-4,4,0,0", ""}) {
        damaged.Text = QLatin1String(text);
        EXPECT_FALSE(ReadEarlierJournalBook(damaged)) << text;
    }
    damaged.Text = QStringLiteral("20110331,4,4,14000,-1");
    EXPECT_EQ(ReadEarlierJournalBook(damaged), (EarlierJournalBook{3, "20110331", 4, 4, Money::fromCents(14000), Money::fromCents(-1)}));
}

// A change refused, or whose unit fails, records nothing: the record goes with the change.
TEST_F(EarlierJournalBookNoted, AChangeThatWritesNothingRecordsNothing)
{
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
    EntryDraft unknown = fourLines(5, 5);
    unknown.lines[0].accountName = QStringLiteral("Conto che non c'è");
    EXPECT_FALSE(PostJournalEntry(unknown, Positions));
    boxes.answers = {MessageResult::No};
    EXPECT_EQ(DeleteSingleJournalLine(EightDigitKey(2)), LineDeletion::Declined);
    EntryPostingSteps failing;
    failing.addRecords = [](const PostedEntry&) { return false; };
    EXPECT_FALSE(PostJournalEntry(fourLines(5, 5), Positions, failing));
    EXPECT_EQ(record(), QStringLiteral("none"));
}

} // namespace
