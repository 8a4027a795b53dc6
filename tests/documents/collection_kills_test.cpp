// Copies of the program collecting the same open items at once, killed at random moments: every
// item is settled by one collection at most, every collection is whole (lines, typed row, item
// settled) or absent, and balances agree with the lines.
#include "CollectionFixture.h"

#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

namespace {

constexpr int Items = 60;

WorkerProcess startWorker(const QString& dataDir, const QList<QByteArray>& arguments)
{
    return StartWorkerProcess(QStringLiteral("collection-worker"), QList<QByteArray>{QFile::encodeName(dataDir)} + arguments);
}

class CollectionKills : public CollectionFixture {
protected:
    void SetUp() override
    {
        putAccounts();
        // Item i: invoice i of 01/03/2011, 100 + i euros due on 31/03/2011.
        std::vector<ScheduleItem> pool;
        for (int i = 1; i <= Items; ++i) {
            pool.push_back({QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("1%1").arg(i, 5, 10, QLatin1Char('0')),
                            QStringLiteral("20110301"), QStringLiteral("00100"), 100.0 + i, QStringLiteral("20110331"), {}, {}});
        }
        PutScheduleItems(ScheduleKind::CustomerRemittance, pool);
    }

    // What must hold whatever moments the copies were killed at; the invoices collected, each with
    // the entry that collected it.
    std::map<int, int> checkArchives()
    {
        for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                             ArchiveDefs::EntryRowArchive, ArchiveDefs::CustomerRemittanceSchedule}) {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
            VmxClose(h);
        }
        struct Found {
            int lines = 0;
            Money debit, credit;
            std::set<int> invoices;
        };
        std::map<int, Found> entries;
        std::map<QString, std::pair<Money, Money>> sums;
        int lastLine = 0;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lastLine = std::max(lastLine, m[0].toInt());
            Found& found = entries[m[8].toInt()];
            ++found.lines;
            found.debit += Money::fromDouble(m[6].toDouble());
            found.credit += Money::fromDouble(m[7].toDouble());
            if (m[5] == QLatin1String("00100"))
                found.invoices.insert(m[10].right(6).toInt());
            sums[m[5]].first += Money::fromDouble(m[6].toDouble());
            sums[m[5]].second += Money::fromDouble(m[7].toDouble());
            EXPECT_EQ(m[13], QStringLiteral("if"));
        }
        std::map<int, int> rowsOf;
        int lastRow = 0;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::EntryRowArchive)) {
            lastRow = std::max(lastRow, record.section(QStringLiteral(" | "), 0, 0).trimmed().toInt());
            ++rowsOf[record.section(QStringLiteral(" | "), 1, 1).toInt()];
        }
        std::set<int> settled;
        for (const QString& record : StoredScheduleItems(ScheduleKind::CustomerRemittance)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            if (!m[6].isEmpty())
                settled.insert(m[1].right(5).toInt());
        }

        std::map<int, int> collected;  // invoice: entry
        for (const auto& [entry, found] : entries) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            // The cash line and one per invoice, two more for a discount.
            EXPECT_GE(found.lines, 1 + int(found.invoices.size()));
            EXPECT_EQ(found.debit, found.credit);
            EXPECT_EQ(rowsOf[entry], int(found.invoices.size()));
            for (const int invoice : found.invoices) {
                EXPECT_FALSE(collected.count(invoice)) << "invoice " << invoice << " collected twice";
                collected[invoice] = entry;
                EXPECT_TRUE(settled.count(invoice)) << "invoice " << invoice << " collected, its item open";
            }
        }
        EXPECT_EQ(settled.size(), collected.size()) << "items settled by no collection";
        EXPECT_LE(lastLine, ChosenCompany::counterValue("mc"));
        EXPECT_EQ(ChosenCompany::counterValue("dati"), lastRow);
        for (const char* code : {"00100", "00030", "00020"})
            EXPECT_EQ(DocumentFixture::progressives(code), sums[QLatin1String(code)]) << code;
        std::pair<Money, Money> customers = DocumentFixture::progressives("00100");
        EXPECT_EQ(DocumentFixture::progressives("00005"), customers);
        return collected;
    }
};

// Two copies collect the same open item at once, each having chosen it while it was open: one
// posts, the other is told another copy settled it; the item is settled once and the customer's
// balance moved once.
TEST_F(CollectionKills, TwoCopiesCollectingTheSameItemPostItOnce)
{
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const QByteArray key = QByteArray::number(round);
        std::vector<WorkerProcess> copies;
        copies.push_back(startWorker(books.dir.path(), {"race", key}));
        copies.push_back(startWorker(books.dir.path(), {"race", key}));
        QStringList said;
        for (WorkerProcess& copy : copies) {
            const int end = FinishWorkerProcess(copy, [&](const QByteArray& line) { said << QString::fromLatin1(line).section(u' ', 0, 0); });
            EXPECT_EQ(end, 0) << WorkerEndText(copy, end);
        }
        said.sort();
        EXPECT_EQ(said, (QStringList{"C", "P"}));
        const std::map<int, int> collected = checkArchives();
        EXPECT_EQ(collected.size(), std::size_t(round));
    }
    EXPECT_EQ(DocumentFixture::progressives("00100"), std::pair(Money(), Money::fromCents(100 * (101 + 102 + 103 + 104 + 105))));
}

// Six copies collect items 1 to 60, each from its own starting point, 150 times one of them killed
// at a random moment and started again where it was: every item is collected once, whole.
TEST_F(CollectionKills, CopiesKilledAtRandomMomentsCollectEachItemOnceAndWhole)
{
    constexpr int Copies = 6;
    constexpr int Kills = 150;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> next(Copies, 1);
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            int& from = next[std::size_t(copy)];
            if (from > Items)
                from = 1;
            return startWorker(books.dir.path(), {QByteArray::number(copy), QByteArray::number(from), QByteArray::number(Items)});
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "P" || words.value(0) == "C")
                next[std::size_t(copy)] = words.value(1).toInt() + 1;
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "an operation failed";
    EXPECT_EQ(run.kills, Kills);
    EXPECT_EQ(checkArchives().size(), std::size_t(Items));
}

// One copy is killed at its first write, sync or file removal of a collection of two items, then
// at its second, and so on until it gets through: the archives, once reopened, are as before or
// as after. The same for the change window moving item 2 ten days on, read again under its lock.
TEST_F(CollectionKills, ACopyKilledAtEachWriteLeavesTheArchivesAsBeforeOrAsAfter)
{
    const struct {
        const char* name;
        QList<QByteArray> arguments;  // the step comes after them
        int leastRolledBack;
    } cases[] = {{"a collection", {"post"}, 10}, {"a due date changed", {"change", "00000002"}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int rolledBack = KillAtEachWriteUntilThrough(
            [&](int step) { return startWorker(books.dir.path(), c.arguments + QList<QByteArray>{QByteArray::number(step)}); }, dumps);
        EXPECT_GE(rolledBack, c.leastRolledBack);
        EXPECT_EQ(checkArchives().size(), 2u);
    }
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).value(1).section(QStringLiteral(" | "), 5, 5), QStringLiteral("20110410"));
}

} // namespace
