// Copies of the program killed while they post and revise entries through the engine: every entry
// is whole or absent, every revised entry is there once, old or new, and balances agree.
#include "JournalFixture.h"

#include "core/isam/ArchiveFiles.h"
#include "core/money/Money.h"
#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <numeric>
#include <random>
#include <set>

namespace {

// What the workers printed: entries committed, and revisions committed (old entry to new one).
struct Printed {
    std::set<int> posted;
    std::map<int, int> revised;
};

WorkerProcess startWorker(const QString& dataDir, const QByteArray& second, const QByteArray& third)
{
    return StartWorkerProcess(QStringLiteral("journal-worker"), {QFile::encodeName(dataDir), second, third});
}

// Keeps what a worker printed; `posted` counts the entries it committed.
void readLine(const QByteArray& line, Printed& printed, int& posted)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.value(0) == "P") {
        printed.posted.insert(words.value(1).toInt());
        ++posted;
    } else if (words.value(0) == "R") {
        printed.revised[words.value(1).toInt()] = words.value(2).toInt();
    }
}

class JournalKills : public JournalFixture {
protected:
    // Checks what must hold whatever moments the copies were killed at; the numbers of the
    // entries found.
    std::set<int> checkArchives(const Printed& printed)
    {
        for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                             ArchiveDefs::EntryRowArchive}) {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
            VmxClose(h);
        }
        ArchiveHandle journal = 0, rows = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, rows), 0);
        std::map<int, int> linesOf, rowsOf;
        std::map<int, QString> descriptionOf;
        std::map<QString, std::pair<Money, Money>> sums;
        JournalLineRecord line;
        QString indexKey, key;
        int lastLine = 0;
        while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
            lastLine = std::max(lastLine, key.toInt());
            ++linesOf[line.EntryNumber.toInt()];
            descriptionOf[line.EntryNumber.toInt()] = line.Description.trimmed();
            sums[line.AccountCode].first += Money::fromDouble(line.Debit);
            sums[line.AccountCode].second += Money::fromDouble(line.Credit);
        }
        EntryRowRecord row;
        int lastRow = 0, rowCount = 0;
        while (VmxGet(rows, 0, ReadMode::Next, QString(), indexKey, key, row) == 0) {
            ++rowCount;
            lastRow = std::max(lastRow, key.trimmed().toInt());
            ++rowsOf[row.EntryNumber.toInt()];
        }
        VmxClose(journal);
        VmxClose(rows);
        std::set<int> entries;
        std::map<int, int> revisionsOf;  // old entry: how many entries revise it
        for (const auto& [entry, count] : linesOf) {
            entries.insert(entry);
            EXPECT_EQ(count, 4) << "lines of entry " << entry;
            EXPECT_EQ(rowsOf[entry], 4) << "rows of entry " << entry;
            const QString& description = descriptionOf[entry];
            if (description.startsWith(QStringLiteral("Revisione di ")))
                ++revisionsOf[description.mid(13).toInt()];
        }
        for (const auto& [old, count] : revisionsOf) {
            EXPECT_EQ(count, 1) << "revisions of entry " << old;
            EXPECT_FALSE(entries.count(old)) << "entry " << old << " is there both old and revised";
        }
        for (int entry : printed.posted)
            EXPECT_TRUE(entries.count(entry) || revisionsOf.count(entry)) << "entry " << entry << " is lost";
        for (const auto& [old, revised] : printed.revised)
            EXPECT_TRUE(!entries.count(old) && entries.count(revised)) << "revision " << old << " to " << revised;
        // No number given twice: lines and rows under counter values only, rows never removed.
        EXPECT_LE(lastLine, ChosenCompany::counterValue("mc"));
        EXPECT_EQ(ChosenCompany::counterValue("dati"), lastRow);
        EXPECT_EQ(rowCount, lastRow);

        const auto own = [&](const QString& code) {
            const auto [debit, credit] = progressives(code);
            return std::pair{Money::fromDouble(debit), Money::fromDouble(credit)};
        };
        for (const char* code : {"00101", "00102", "00103", "00104"})
            EXPECT_EQ(own(QLatin1String(code)), sums[QLatin1String(code)]) << code;
        const std::pair<const char*, std::vector<const char*>> parents[] = {
            {"00010", {"00101", "00102", "00123"}}, {"00001", {"00101", "00102", "00123"}},
            {"00020", {"00103", "00104"}}, {"00002", {"00103", "00104"}}};
        for (const auto& [parent, children] : parents) {
            std::pair<Money, Money> total;
            for (const char* child : children) {
                total.first += own(QLatin1String(child)).first;
                total.second += own(QLatin1String(child)).second;
            }
            EXPECT_EQ(own(QLatin1String(parent)), total) << parent;
        }
        return entries;
    }
};

// Eight copies each post 100 entries and revise about a third of them; 200 times one of them,
// chosen at random, is killed at a random moment and started again for what it has left. A copy
// through before every kill was made posts 100 entries more.
TEST_F(JournalKills, CopiesKilledAtRandomMomentsLeaveEveryEntryWholeOrAbsent)
{
    constexpr int Copies = 8;
    constexpr int Entries = 100;
    constexpr int Kills = 200;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Printed printed;
    std::vector<int> posted(Copies, 0), asked(Copies, Entries);
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            const std::size_t c = std::size_t(copy);
            if (posted[c] == asked[c])
                asked[c] += Entries;
            return startWorker(books.dir.path(), QByteArray::number(copy), QByteArray::number(asked[c] - posted[c]));
        },
        [&](int copy, const QByteArray& line) { readLine(line, printed, posted[std::size_t(copy)]); });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "an operation failed";
    EXPECT_EQ(run.kills, Kills);
    EXPECT_EQ(printed.posted.size(), std::size_t(std::accumulate(asked.begin(), asked.end(), 0)));
    checkArchives(printed);
}

// One copy is killed at its first write, sync or file removal of a posting, a replacement and a
// removal, then at its second, and so on until it gets through: the archives, once reopened, are
// as before or, killed while the commit's journals were being removed, as after.
TEST_F(JournalKills, ACopyKilledAtEachWriteLeavesTheArchivesAsBeforeOrAsAfter)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    // Entry 5 posted, entry 1 replaced by entry 9, entry 5 removed.
    for (const char* operation : {"post", "replace:1", "remove:5"}) {
        SCOPED_TRACE(operation);
        const int rolledBack = KillAtEachWriteUntilThrough(
            [&](int step) { return startWorker(books.dir.path(), operation, QByteArray::number(step)); }, dumps);
        EXPECT_GT(rolledBack, 10);
        checkArchives({});
    }
}

// The first posting into a book an earlier version printed for good, killed at each write: the
// record of that version's book is there with the entry, or neither is.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfTheFirstPostingIntoAnEarlierVersionsBookRecordsBothOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) { return startWorker(books.dir.path(), "post", QByteArray::number(step)); }, dumps);
    EXPECT_GT(rolledBack, 10);
    EXPECT_EQ(checkArchives({}).size(), 2u);
    EXPECT_EQ(ChosenCompany::counterValue("giornprec"), 4);
    EXPECT_EQ(ChosenCompany::counterText("giornprec"), QStringLiteral("20110331,4,4,14000,14000"));
}

// The first posting after an earlier version printed for good again a book this version had
// recorded, killed at each write: that print is taken into the book, its lines marked with its
// numbers, with the entry, or neither is.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfThePostingThatFindsALaterEarlierPrintTakesItInWithTheEntryOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    ASSERT_TRUE(ChosenCompany::putCounter("giornprec", 4, "20110228,0,0,0,0"));
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 4, "20110331"));
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) { return startWorker(books.dir.path(), "post", QByteArray::number(step)); }, dumps);
    EXPECT_GT(rolledBack, 10);
    EXPECT_EQ(checkArchives({}).size(), 2u);
    EXPECT_EQ(ChosenCompany::counterValue("giornsegno"), 1);
    EXPECT_EQ(ChosenCompany::counterText("giornprog"), QStringLiteral("1,0,0,0;1,4,14000,14000"));
    const QStringList journal = dump(ArchiveDefs::JournalArchive);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(journal.filter(QStringLiteral("| 2011033100000%1").arg(n, 2, 10, QChar(u'0'))).size(), 1) << n;
}

// The first posting after a build that marked its lines but kept no totals printed the book for
// good, killed at each write: where that build left the book is kept with the entry, or neither is,
// and no print is taken in as an earlier version's.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfThePostingAfterAPrintThatKeptNoTotalsKeepsWhereItLeftTheBookWithTheEntryOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    markingBuildPrinted();
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) { return startWorker(books.dir.path(), "post", QByteArray::number(step)); }, dumps);
    EXPECT_GT(rolledBack, 10);
    EXPECT_EQ(checkArchives({}).size(), 2u);
    EXPECT_EQ(ChosenCompany::counterText("giornsegno"), QStringLiteral("20110331,4"));
    EXPECT_EQ(ChosenCompany::counterText("giornprog"), QStringLiteral("1,2,14000,0"));
    EXPECT_EQ(ChosenCompany::counterText("giornprect"), QStringLiteral("none"));
}

// A revision of a book this version left with the journal's keys, killed at each write: the keys it
// deleted, of lines dated after the book, and those it registered are kept with the entry, or
// neither is.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfARevisionKeepsItsKeysWithTheBookWithTheEntryOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    ASSERT_TRUE(ChosenCompany::putCounter("giornale", 0, "20110228"));
    ASSERT_TRUE(ChosenCompany::putCounter("giornsegno", 1, "20110228,0"));
    ASSERT_TRUE(ChosenCompany::putCounter("giornprog", 0, ""));
    ASSERT_TRUE(ChosenCompany::putCounter("giornchiav", 4, "20110228,0,4;"));
    const int rolledBack = KillAtEachWriteUntilThrough(
        [&](int step) { return startWorker(books.dir.path(), "replace:1", QByteArray::number(step)); }, dumps);
    EXPECT_GT(rolledBack, 10);
    EXPECT_EQ(checkArchives({}).size(), 1u);
    EXPECT_EQ(ChosenCompany::counterValue("giornchiav"), 8);
    EXPECT_EQ(ChosenCompany::counterText("giornchiav"), QStringLiteral("20110228,0,8;1-4"));
}

// The removal of entry 1 killed at each write until it gets through: the archives as before or as
// after, and no entry left.
void RemovedKilledAtEachWrite(const QString& dataDir)
{
    const int rolledBack = KillAtEachWriteUntilThrough([&](int step) { return startWorker(dataDir, "remove:1", QByteArray::number(step)); },
                                                       JournalFixture::dumps);
    EXPECT_GT(rolledBack, 10);
}

// A removal killed at each write, of lines under the keys of the earlier version's first book, dated
// after it, of a book an earlier build recorded with no check of its pages: the check its first
// such deletion makes is kept with the removal, or neither is.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfARemovalThatChecksTheFirstBookKeepsTheCheckWithItOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    firstBookRecordedUnchecked();
    RemovedKilledAtEachWrite(books.dir.path());
    EXPECT_TRUE(checkArchives({}).empty());
    EXPECT_EQ(ChosenCompany::counterValue("giornprecc"), 1);
    EXPECT_EQ(ChosenCompany::counterText("giornprecc"), QStringLiteral("1-4"));
}

// A removal killed at each write, of lines registered since this version last carried the keys kept
// with the book on to the journal, with as many runs of deleted keys kept as are kept: the keys
// carried on to the journal are kept with the removal, or neither is.
TEST_F(JournalKills, ACopyKilledAtEachWriteOfARemovalBeyondTheRunsKeptCarriesTheKeysOnWithItOrNeither)
{
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const QString kept = manyDeletionsKept();
    RemovedKilledAtEachWrite(books.dir.path());
    EXPECT_TRUE(checkArchives({}).empty());
    EXPECT_EQ(ChosenCompany::counterValue("giornchiav"), 4);
    EXPECT_EQ(ChosenCompany::counterText("giornchiav"), kept);
}

} // namespace
