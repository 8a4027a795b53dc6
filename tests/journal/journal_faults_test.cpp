// A write that fails anywhere in a posting, a replacement or a removal leaves every archive as it
// was, is reported once, and tells the caller that nothing was done.
#include "JournalFixture.h"

#include "core/text/SignPositionText.h"
#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

// How an earlier version printed the book for good: not at all; before this version worked on it
// (so that the operation is the first change this version makes to it, which records that book in
// its unit); or again after this version recorded it, to 28 February without a line (so that the
// operation finds that print, and takes it into the book in its unit: the entry's lines marked as
// that print's). Or printed last by this version, its lines marked (so that the operation keeps
// where this version left the book in its unit), or by a build that marked its lines but kept no
// totals, lines 3-4 after this version's print of lines 1-2 (so that the operation keeps where
// that build left the book, and takes in no earlier version's print). Or printed last by this
// version to 28 February, with the journal's keys kept then (so that the operation keeps its own
// keys with them: the lines it deletes, dated after the book, and those it registers), or with as
// many runs of keys deleted kept as are kept (so that a deletion of a line registered since carries
// the keys on to the journal instead). Or printed by an earlier version to 28 February, its book
// recorded by an earlier build of this version with no check of its pages (so that a deletion of a
// line under its keys, dated after it, checks it).
enum class EarlierPrint {
    None,
    BeforeThisVersion,
    AfterThisVersion,
    ByThisVersion,
    ByAMarkingBuild,
    ByThisVersionKeysKept,
    ByThisVersionManyDeletionsKept,
    RecordedUnchecked
};

// Each run starts on fresh books holding one posted entry (number 1), printed for good by an
// earlier version as `earlier` says; `operation` is then tried once to count its writes and syncs,
// and again on fresh books with each of them failing in turn.
void failEachWrite(const std::function<bool(const LoadedEntry&)>& operation, EarlierPrint earlier = EarlierPrint::None)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto books = [&] {
        auto fresh = std::make_unique<JournalFixture::Books>();
        JournalFixture::putChart();
        EXPECT_TRUE(PostJournalEntry(JournalFixture::fourLines(), JournalFixture::Positions));
        if (earlier == EarlierPrint::AfterThisVersion) {
            EXPECT_TRUE(ChosenCompany::putCounter("giornprec", 4, "20110228,0,0,0,0"));
        }
        if (earlier != EarlierPrint::None && earlier != EarlierPrint::ByAMarkingBuild) {
            EXPECT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
        }
        if (earlier == EarlierPrint::ByThisVersion) {
            EXPECT_TRUE(ChosenCompany::putCounter("giornsegno", 1));
            EXPECT_TRUE(ChosenCompany::putCounter("giornprog", 4, "1,4,14000,14000"));
        }
        if (earlier == EarlierPrint::ByAMarkingBuild)
            JournalFixture::markingBuildPrinted();
        if (earlier == EarlierPrint::ByThisVersionKeysKept) {
            EXPECT_TRUE(ChosenCompany::putCounter("giornale", 0, "20110228"));
            EXPECT_TRUE(ChosenCompany::putCounter("giornsegno", 1, "20110228,0"));
            EXPECT_TRUE(ChosenCompany::putCounter("giornprog", 0, ""));
            EXPECT_TRUE(ChosenCompany::putCounter("giornchiav", 4, "20110228,0,4;"));
        }
        if (earlier == EarlierPrint::ByThisVersionManyDeletionsKept)
            JournalFixture::manyDeletionsKept();
        if (earlier == EarlierPrint::RecordedUnchecked)
            JournalFixture::firstBookRecordedUnchecked();
        return fresh;
    };
    int writes = 0;
    {
        const auto counted = books();
        const auto loaded = LoadJournalEntry(QStringLiteral("1"), JournalFixture::Positions);
        ASSERT_TRUE(loaded);
        disk.countWrites();
        ASSERT_TRUE(operation(*loaded));
        writes = disk.writesCounted();
        const bool unmarked =
            earlier == EarlierPrint::BeforeThisVersion || earlier == EarlierPrint::AfterThisVersion || earlier == EarlierPrint::RecordedUnchecked;
        EXPECT_EQ(ChosenCompany::counterText("giornprec") != QLatin1String("none"), unmarked);
        EXPECT_EQ(ChosenCompany::counterText("giornprog"), earlier == EarlierPrint::AfterThisVersion ? QStringLiteral("1,0,0,0;1,4,14000,14000")
                                                           : earlier == EarlierPrint::ByThisVersion ? QStringLiteral("1,4,14000,14000")
                                                           : earlier == EarlierPrint::ByAMarkingBuild ? QStringLiteral("1,2,14000,0")
                                                           : earlier == EarlierPrint::ByThisVersionKeysKept ? QString()
                                                           : earlier == EarlierPrint::ByThisVersionManyDeletionsKept ? QString()
                                                                                                      : QStringLiteral("none"));
        if (earlier == EarlierPrint::AfterThisVersion || earlier == EarlierPrint::ByThisVersion || earlier == EarlierPrint::ByAMarkingBuild) {
            EXPECT_EQ(ChosenCompany::counterText("giornsegno"), QStringLiteral("20110331,4"));
        }
        if (earlier == EarlierPrint::ByThisVersionKeysKept) {
            EXPECT_NE(ChosenCompany::counterText("giornchiav"), QStringLiteral("20110228,0,4;")) << "the keys it deleted or registered kept";
        }
        if (earlier == EarlierPrint::ByThisVersionManyDeletionsKept) {
            EXPECT_GE(ChosenCompany::counterValue("giornchiav"), 4) << "the keys carried on to the journal";
        }
        if (earlier == EarlierPrint::RecordedUnchecked) {
            EXPECT_EQ(ChosenCompany::counterValue("giornprecc"), 1) << "the book checked";
            EXPECT_EQ(ChosenCompany::counterText("giornprecc"), QStringLiteral("1-4"));
        }
    }
    ASSERT_GT(writes, 8);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            const auto fresh = books();
            const auto loaded = LoadJournalEntry(QStringLiteral("1"), JournalFixture::Positions);
            ASSERT_TRUE(loaded);
            const QStringList before = JournalFixture::dumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation(*loaded));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(JournalFixture::dumps(), before);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            // The caller reads the failure's status, the one the report showed.
            EXPECT_EQ(boxes.shown[1].text.section(u'\r', 0, 0), QStringLiteral("Errore: ") + SignPositionText(LastArchiveStatus));
            EXPECT_NE(LastArchiveStatus, 0);
            EXPECT_EQ(JournalFixture::loggedReports(), 1);
        }
    }
}

bool Post(const LoadedEntry&)
{
    return PostJournalEntry(JournalFixture::fourLines(3, 4), JournalFixture::Positions).has_value();
}

bool Replace(const LoadedEntry& loaded)
{
    EntryDraft corrected = GenericEntryOfLoaded(loaded);
    corrected.lines[0].debit = Money::fromDouble(60);
    corrected.lines[2].credit = Money::fromDouble(60);
    corrected.rows = GenericEntryRows(corrected.lines);
    return ReplaceJournalEntry(loaded, corrected, JournalFixture::Positions).has_value();
}

bool Remove(const LoadedEntry& loaded)
{
    return RemoveJournalEntry(loaded, JournalFixture::Positions);
}

TEST(JournalFaults, APostingWritesWholeOrNotAtAll)
{
    failEachWrite(Post);
}

TEST(JournalFaults, AReplacementWritesWholeOrNotAtAll)
{
    failEachWrite(Replace);
}

TEST(JournalFaults, ARemovalWritesWholeOrNotAtAll)
{
    failEachWrite(Remove);
}

// The first change to a book an earlier version printed for good records that book in its own
// unit: both or neither.
TEST(JournalFaults, TheFirstChangeToAnEarlierVersionsBookWritesWholeOrNotAtAll)
{
    for (const auto operation : {Post, Replace, Remove})
        failEachWrite(operation, EarlierPrint::BeforeThisVersion);
}

// The first change after an earlier version printed the book for good again takes that print into
// the book in its own unit: both or neither.
TEST(JournalFaults, TheFirstChangeAfterAnEarlierVersionPrintedAgainWritesWholeOrNotAtAll)
{
    for (const auto operation : {Post, Replace, Remove})
        failEachWrite(operation, EarlierPrint::AfterThisVersion);
}

// The first change after a print of this version keeps where that print left the book in its own
// unit: both or neither (every change goes through the same step).
TEST(JournalFaults, TheFirstChangeAfterThisVersionPrintedTheBookWritesWholeOrNotAtAll)
{
    failEachWrite(Post, EarlierPrint::ByThisVersion);
}

// The first change after a print of a build that marked its lines but kept no totals keeps where
// that print left the book in its own unit, and takes nothing in as an earlier version's print.
TEST(JournalFaults, TheFirstChangeAfterABuildThatKeptNoTotalsPrintedTheBookWritesWholeOrNotAtAll)
{
    failEachWrite(Post, EarlierPrint::ByAMarkingBuild);
}

// A change of a book this version left with the journal's keys keeps its own with them in its unit:
// all or nothing.
TEST(JournalFaults, AChangeKeepsItsKeysWithTheBookWholeOrNotAtAll)
{
    for (const auto operation : {Post, Replace, Remove})
        failEachWrite(operation, EarlierPrint::ByThisVersionKeysKept);
}

// A deletion of lines registered since this version last carried the keys kept on, beyond the runs
// kept, carries them on to the journal in its unit; a deletion under the keys of the earlier
// version's first book that an earlier build recorded unchecked checks it in its unit: all or
// nothing.
TEST(JournalFaults, ADeletionKeepsABoundedRecordOfItsKeysWholeOrNotAtAll)
{
    for (const auto operation : {Replace, Remove}) {
        failEachWrite(operation, EarlierPrint::ByThisVersionManyDeletionsKept);
        failEachWrite(operation, EarlierPrint::RecordedUnchecked);
    }
}

} // namespace
