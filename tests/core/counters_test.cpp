/*
 * Exercises how appended archive records get their numbers: a counter record is advanced, its
 * value is formatted as the new record's key, and a key that already exists makes the append move
 * on to the next value. Tests seed counters and colliding records, append through the program's
 * shared archive slots, then read back the counter, the stored record, LastArchiveStatus and the
 * boxes shown. The slots are state shared by the whole program, so a test that closes the journal
 * has to open it again before the fixture's teardown closes it. The concurrent test repeats the
 * appends from several copies at once.
 */
#include "core/isam/StatusReport.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/NumberedAppends.h"
#include "core/counters/PostingLock.h"
#include "core/messages/ShowMessage.h"
#include "support/ChosenCompany.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The first position turns up in the error box when a counter cannot be read: the missing counter
// test expects "Posizione:  900".
const CounterPositions Positions{900, 901};

// BlankLedKey puts one blank before the digits and pads nothing, so its keys vary in length: as
// text " 120" sorts before " 7". The zero-filled formats keep the order of the numbers.
TEST(CounterKeys, FormatsOfTheNumberedRecords)
{
    struct Case {
        QString (*format)(std::int32_t);
        std::int32_t value;
        const char* key;
    };
    const Case cases[] = {
        {EightDigitKey, 123, "00000123"}, {EightDigitKey, 1, "00000001"},  {EightDigitKey, 12345678, "12345678"},
        {FiveDigitKey, 51, "00051"},      {FiveDigitKey, 99999, "99999"},  {BlankLedKey, 7, " 7"},
        {BlankLedKey, 120, " 120"},       {BlankLedKey, 1234567, " 1234567"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.value), QLatin1String(c.key)) << c.value;
}

class Counters : public ::testing::Test {
protected:
    void SetUp() override
    {
        OpenJournalArchive();
        // A counter holds the last value handed out, not the next one, so starting from 41 the
        // first append takes 42.
        ASSERT_TRUE(ChosenCompany::putCounter("mc", 41));
    }
    void TearDown() override { CloseJournalArchive(); }

    static void OpenJournalArchive() { VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle); }
    static void CloseJournalArchive() { VmxClose(JournalArchive.Handle); }

    // Looks the line up by its formatted key through index 0. Any status other than 0 gives false,
    // not just a key that is not there, and the account is then left untouched.
    static bool lineExists(std::int32_t value, QString* account = nullptr)
    {
        JournalLineRecord line;
        QString indexKey, primaryKey;
        if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(value), indexKey, primaryKey, line) != 0)
            return false;
        if (account)
            *account = line.AccountCode;
        return true;
    }

    // Members are built in this order and destroyed in reverse, so the data directory is there
    // before the company's archives and outlasts them. TearDown closes the journal before any of
    // them goes.
    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                        ArchiveDefs::EntryRowArchive, ArchiveDefs::SalesVatRegister,
                                        ArchiveDefs::PurchaseVatRegister, ArchiveDefs::ReceiptsVatRegister,
                                        ArchiveDefs::DeferredVatArchive}};
    ScriptedMessagePresenter boxes;
};

TEST_F(Counters, ThreeJournalLinesAfter41TakeTheNextThreeKeys)
{
    PostingLock lock;
    ASSERT_TRUE(lock.acquired());
    for (std::int32_t expected : {42, 43, 44}) {
        // The account written is the key expected, so finding "43" under key 43 later shows that
        // each append stored the buffer as it stood at that call.
        JournalArchive.Write.AccountCode = QString::number(expected);
        EXPECT_EQ(AppendJournalLine(Positions), expected);
        EXPECT_EQ(LastArchiveStatus, 0);
    }
    lock.releaseJournalCounter();
    EXPECT_EQ(LastArchiveStatus, 0);
    // Three appends from 41 leave the counter at 44, the last key used.
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 44);
    QString account;
    ASSERT_TRUE(lineExists(43, &account));
    EXPECT_EQ(account, "43");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Counters, AnExistingKeyIsSkippedAndTheRecordAppendedOnceUnderTheFirstFreeKey)
{
    JournalArchive.Write.AccountCode = "vecchio";
    // Keys 42 and 43 are taken without moving the counter, which still says 41. The append has to
    // try 42, then 43, and succeed with 44.
    ASSERT_EQ(VmxPut(JournalArchive.Handle, EightDigitKey(42), JournalArchive.Write, WriteMode::Insert), 0);
    ASSERT_EQ(VmxPut(JournalArchive.Handle, EightDigitKey(43), JournalArchive.Write, WriteMode::Insert), 0);
    JournalArchive.Write.AccountCode = "nuovo";
    {
        PostingLock lock;
        EXPECT_EQ(AppendJournalLine(Positions), 44);
    }
    EXPECT_EQ(ChosenCompany::counterValue("mc"), 44);
    QString account;
    ASSERT_TRUE(lineExists(42, &account));
    EXPECT_EQ(account, "vecchio");
    ASSERT_TRUE(lineExists(44, &account));
    EXPECT_EQ(account, "nuovo");
    // The retries must not leave a second copy behind: the new record is under 44 and nothing
    // follows it.
    EXPECT_FALSE(lineExists(45));
}

// Each retry advances its own counter and appends to its own archive under its key format.
TEST_F(Counters, EveryRetryMovesItsCounterPastTheKeysThatExist)
{
    struct Case {
        const char* counter;
        std::int32_t (*append)(CounterPositions);
        ArchiveDefinition archive;
        QString (*key)(std::int32_t);
    };
    const Case cases[] = {
        {"mc", AppendJournalLine, ArchiveDefs::JournalArchive, EightDigitKey},
        {"dati", AppendEntryRow, ArchiveDefs::EntryRowArchive, BlankLedKey},
        {"iv", AppendSalesVatLine, ArchiveDefs::SalesVatRegister, BlankLedKey},
        {"ia", AppendPurchaseVatLine, ArchiveDefs::PurchaseVatRegister, BlankLedKey},
        {"ic", AppendReceiptsVatLine, ArchiveDefs::ReceiptsVatRegister, BlankLedKey},
        {"is", AppendDeferredVatRecord, ArchiveDefs::DeferredVatArchive, EightDigitKey},
    };
    for (const Case& c : cases) {
        // From 6 the next values are 7, 8 and 9, all taken below, so the first free key is 10 for
        // each of the six counters.
        ASSERT_TRUE(ChosenCompany::putCounter(c.counter, 6, "testo"));
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(c.archive), 0, 3, handle), 0);
        // A record built from the archive's own field specification lets one loop fill archives of
        // six different layouts. The parse result is dereferenced unchecked, so each specification
        // has to parse.
        DynamicRecord taken(*FieldSpec::parse(QLatin1String(c.archive.Spec)));
        for (std::int32_t value : {7, 8, 9})
            ASSERT_EQ(VmxPut(handle, c.key(value), taken, WriteMode::Insert), 0);
        VmxClose(handle);

        OpenJournalArchive();  // the slots the appends use
        VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle);
        VmxOpen(ArchiveFullName(ArchiveDefs::SalesVatRegister), 0, 3, SalesVatRegister.Handle);
        VmxOpen(ArchiveFullName(ArchiveDefs::PurchaseVatRegister), 0, 3, PurchaseVatRegister.Handle);
        VmxOpen(ArchiveFullName(ArchiveDefs::ReceiptsVatRegister), 0, 3, ReceiptsVatRegister.Handle);
        VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, DeferredVatArchive.Handle);
        EXPECT_EQ(c.append(Positions), 10) << c.counter;
        EXPECT_EQ(LastArchiveStatus, 0) << c.counter;
        EXPECT_EQ(ChosenCompany::counterValue(c.counter), 10) << c.counter;
        // All six slots are closed, the journal's included, before the archive is opened again
        // through the local handle to look at what was stored.
        for (ArchiveHandle* h : {&JournalArchive.Handle, &EntryRowArchive.Handle, &SalesVatRegister.Handle,
                                 &PurchaseVatRegister.Handle, &ReceiptsVatRegister.Handle, &DeferredVatArchive.Handle})
            VmxClose(*h);

        CounterRecord counter;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, c.counter, indexKey, primaryKey, counter), 0);
        // Advancing rewrites the counter record, so the text seeded with it has to come through
        // four steps, from 6 to 10, unchanged.
        EXPECT_EQ(counter.Text, "testo") << "the counter keeps its own text";
        ASSERT_EQ(VmxOpen(ArchiveFullName(c.archive), 0, 3, handle), 0);
        EXPECT_EQ(VmxGet(handle, 0, ReadMode::Equal, c.key(10), indexKey, primaryKey, taken), 0) << c.counter;
        VmxClose(handle);
    }
    // The loop ends with the journal closed, while TearDown expects to close an open one.
    OpenJournalArchive();
    EXPECT_TRUE(boxes.shown.empty());
}

// A counter that cannot be read hands out nothing: no value is made up from a stale buffer.
TEST_F(Counters, AMissingCounterNumbersNothing)
{
    // A stale value in the shared read buffer: an append that ignored the failed read would go on
    // from 500 and return 501.
    CounterArchive.Read.Value = 500;
    {
        PostingLock lock;
        // Zero means that no number was given; the status says why.
        EXPECT_EQ(AppendEntryRow(Positions), 0);
        EXPECT_EQ(LastArchiveStatus, ArchiveStatus::NotFound);
        // The box asks nothing: it comes once the posting lock is let go.
        EXPECT_TRUE(boxes.shown.empty());
    }
    // The helper answers -1 for a counter that does not exist, so the failed append has not
    // created one.
    EXPECT_EQ(ChosenCompany::counterValue("dati"), -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Errore:  1\rOperazione: lettura dati\rArchivio: progressivi\rPosizione:  900");
}

// Account codes have five digits: the counter hands out 99999 and then nothing, without writing.
TEST_F(Counters, ACounterAtItsLastValueStaysThereAndSaysSo)
{
    ASSERT_TRUE(ChosenCompany::putCounter("conto", 99998, "testo"));
    // Starts as true so that the first call has to clear it; a call that only ever set it would
    // fail the check below.
    bool atEnd = true;
    EXPECT_EQ(AdvanceCounterUpTo("conto", 99999, atEnd, Positions), 99999);
    EXPECT_FALSE(atEnd);
    // Zero comes back here with status Ok, unlike a counter that cannot be read. Callers need
    // atEnd to tell a used-up range from a failure.
    EXPECT_EQ(AdvanceCounterUpTo("conto", 99999, atEnd, Positions), 0);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::Ok);
    EXPECT_EQ(ChosenCompany::counterValue("conto"), 99999);
    EXPECT_TRUE(boxes.shown.empty());
}

// Raising to a value below the counter succeeds and writes nothing: 15 leaves 20 in place, 25
// replaces it. The register counter can still be raised after the journal counter has been
// released.
TEST_F(Counters, ARegisterCounterOnlyMovesForward)
{
    ASSERT_TRUE(ChosenCompany::putCounter("prot3", 20, ""));
    {
        PostingLock lock("prot3");
        ASSERT_TRUE(lock.acquired());
        lock.releaseJournalCounter();
        EXPECT_TRUE(lock.raiseRegisterCounter(15, Positions));
        EXPECT_EQ(ChosenCompany::counterValue("prot3"), 20);
        EXPECT_TRUE(lock.raiseRegisterCounter(25, Positions));
        EXPECT_EQ(ChosenCompany::counterValue("prot3"), 25);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

// Copies of the program each post entries of three lines under the posting lock: the keys are
// exactly the values the counter handed out, each once, each entry's lines consecutive, and a
// record that was there before is passed over.
TEST_F(Counters, ConcurrentPostingsNeverRepeatAKeyNorLeaveAGap)
{
    constexpr int Copies = 4;
    constexpr int EntriesEach = 25;
    constexpr int LinesPerEntry = 3;
    // From 0 the first key is 1, which lets the checks at the end expect an unbroken run starting
    // there.
    ASSERT_TRUE(ChosenCompany::putCounter("mc", 0));
    JournalArchive.Write.clear();
    JournalArchive.Write.Description = "già presente";
    ASSERT_EQ(VmxPut(JournalArchive.Handle, EightDigitKey(10), JournalArchive.Write, WriteMode::Insert), 0);

    const int failed = RunInCopies(Copies, [&](int copy) {
        // Each copy opens the archives for itself, and a copy that returns false is counted in the
        // result.
        if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        OpenJournalArchive();
        for (int entry = 0; entry < EntriesEach; ++entry) {
            // Held for the whole entry and let go at the end of each turn, so other copies can
            // post between two entries but not between the lines of one.
            PostingLock lock;
            QString entryNumber;
            for (int line = 0; line < LinesPerEntry; ++line) {
                JournalArchive.Write.clear();
                JournalArchive.Write.EntryNumber = entryNumber;
                JournalArchive.Write.Description = QStringLiteral("copia %1").arg(copy);
                const std::int32_t value = AppendJournalLine(Positions);
                if (value == 0 || LastArchiveStatus != 0)
                    return false;
                if (entryNumber.isEmpty()) {
                    // The entry number is the first line's value, as every line carries it.
                    entryNumber = QString::number(value);
                    JournalArchive.Write.EntryNumber = entryNumber;
                    // The number is known only after the append, so the first line was stored
                    // without it. Its key now exists, hence Replace and not Insert.
                    if (VmxPut(JournalArchive.Handle, EightDigitKey(value), JournalArchive.Write, WriteMode::Replace) != 0)
                        return false;
                }
                VmxFlush(JournalArchive.Handle);
            }
        }
        // Boxes are checked inside the copy, since after the run only the number of failed copies
        // is looked at.
        return boxes.shown.empty();
    });
    EXPECT_EQ(failed, 0);

    constexpr int Lines = Copies * EntriesEach * LinesPerEntry;
    // 4 copies of 25 entries of 3 lines make 300 lines; key 10 was passed over, so the counter
    // ends at 301.
    EXPECT_EQ(ChosenCompany::counterValue("mc"), Lines + 1);
    JournalLineRecord line;
    QString indexKey, primaryKey;
    std::set<int> keys;
    std::map<QString, std::vector<int>> entries;
    VmxBOF(JournalArchive.Handle, 0);
    while (VmxGet(JournalArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, line) == 0) {
        EXPECT_TRUE(keys.insert(primaryKey.toInt()).second);
        if (primaryKey.toInt() != 10)
            entries[line.EntryNumber].push_back(primaryKey.toInt());
    }
    // 301 different keys with 1 as the lowest and 301 as the highest leave no room for a gap.
    ASSERT_EQ(int(keys.size()), Lines + 1);
    EXPECT_EQ(*keys.begin(), 1);
    EXPECT_EQ(*keys.rbegin(), Lines + 1);
    ASSERT_TRUE(lineExists(10));
    VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(10), indexKey, primaryKey, line);
    EXPECT_EQ(line.Description, QStringLiteral("già presente"));
    EXPECT_EQ(int(entries.size()), Copies * EntriesEach);
    for (const auto& [number, values] : entries) {
        ASSERT_EQ(values.size(), std::size_t(LinesPerEntry)) << number.toStdString();
        // Records are read in key order, so the front value is the entry's first line, whose key
        // is the entry number.
        EXPECT_EQ(values.front(), number.toInt());
        // Consecutive, but for the record that was there before.
        EXPECT_LE(values.back() - values.front(), LinesPerEntry) << number.toStdString();
    }
}

} // namespace
