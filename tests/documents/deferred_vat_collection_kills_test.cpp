// Copies of the program collecting the same deferred-VAT invoices at once, killed at random
// moments: every invoice is collected by one entry at most, each collection is whole (its four
// lines, the invoice's record stamped and its instalment settled) or absent, and the VAT moves
// from "00025" to "00012" once per collection.
#include "CollectionFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

namespace {

constexpr int Invoices = 30;

WorkerProcess startWorker(const QString& dataDir, int from, int to)
{
    return StartWorkerProcess(QStringLiteral("collection-worker"),
                              {QFile::encodeName(dataDir), "deferred", QByteArray::number(from), QByteArray::number(to)});
}

class DeferredVatCollectionKills : public CollectionFixture {
protected:
    // Invoice i of 01/03/2011, register 1: 100 euros and 22 of VAT, one instalment keyed as its record.
    void SetUp() override
    {
        putAccounts();
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("is"), Invoices));
        std::vector<ScheduleItem> items;
        KeepArchiveOpen(ArchiveDefs::DeferredVatArchive);
        for (int i = 1; i <= Invoices; ++i) {
            const QString key = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            DeferredVatRecord record;
            record.InvoiceKey = u'1' + number + QStringLiteral("20110301");
            record.DocumentNumber = number;
            record.DocumentDate = QStringLiteral("20110301");
            record.VatRegister = QStringLiteral("1");
            record.CustomerCode = QStringLiteral("00100");
            record.TaxableTotal = 100;
            record.VatTotal = 22;
            record.InvoiceTotal = 122;
            ASSERT_EQ(VmxPut(DeferredVatArchive.Handle, key, record, WriteMode::Write), 0);
            items.push_back({key, u'1' + number, QStringLiteral("20110301"), QStringLiteral("00100"), 122, QStringLiteral("20110331"), {}, {}});
        }
        CloseArchive(ArchiveDefs::DeferredVatArchive);
        PutScheduleItems(ScheduleKind::CustomerRemittance, items);
    }

    // What must hold whatever moments the copies were killed at; the invoices collected.
    std::set<int> checkArchives()
    {
        for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                             ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::DeferredVatArchive}) {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
            VmxClose(h);
        }
        std::map<int, QStringList> entries;  // entry: its lines' accounts
        std::map<int, int> invoiceOf;
        int lastLine = 0;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::JournalArchive)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lastLine = std::max(lastLine, m[0].toInt());
            entries[m[8].toInt()] << m[5];
            invoiceOf[m[8].toInt()] = m[2].toInt();
            EXPECT_EQ(m[15], QStringLiteral("2"));
        }
        std::set<int> collected;
        for (const auto& [entry, accounts] : entries) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            EXPECT_EQ(accounts, QStringList({"00030", "00100", "00025", "00012"}));
            EXPECT_TRUE(collected.insert(invoiceOf[entry]).second) << "invoice " << invoiceOf[entry] << " collected twice";
        }
        std::set<int> stamped, settled;
        for (const QString& record : DocumentFixture::records(ArchiveDefs::DeferredVatArchive)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            if (!m[6].isEmpty())
                stamped.insert(m[2].toInt());
        }
        for (const QString& record : StoredScheduleItems(ScheduleKind::CustomerRemittance)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            if (!m[6].isEmpty())
                settled.insert(m[1].right(5).toInt());
        }
        EXPECT_EQ(stamped, collected);
        EXPECT_EQ(settled, collected);
        EXPECT_LE(lastLine, ChosenCompany::counterValue("mc"));
        const qint64 count = qint64(collected.size());
        EXPECT_EQ(DocumentFixture::progressives("00025"), std::pair(Money::fromCents(2200 * count), Money()));
        EXPECT_EQ(DocumentFixture::progressives("00012"), std::pair(Money(), Money::fromCents(2200 * count)));
        EXPECT_EQ(DocumentFixture::progressives("00100"), std::pair(Money(), Money::fromCents(12200 * count)));
        return collected;
    }
};

// Two copies collect the same invoice at once, each having listed it while pending: one posts, the
// other is told another copy collected it.
TEST_F(DeferredVatCollectionKills, TwoCopiesCollectingTheSameInvoiceCollectItOnce)
{
    for (int round = 1; round <= 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<WorkerProcess> copies;
        copies.push_back(startWorker(books.dir.path(), round, round));
        copies.push_back(startWorker(books.dir.path(), round, round));
        QStringList said;
        for (WorkerProcess& copy : copies) {
            const int end = FinishWorkerProcess(copy, [&](const QByteArray& line) { said << QString::fromLatin1(line).section(u' ', 0, 0); });
            EXPECT_EQ(end, 0) << WorkerEndText(copy, end);
        }
        said.sort();
        EXPECT_EQ(said, (QStringList{"C", "P"}));
        EXPECT_EQ(checkArchives().size(), std::size_t(round));
    }
}

// Four copies collect every invoice, each from its own starting point, 80 times one of them killed
// at a random moment and started again where it was: every invoice is collected once, whole.
TEST_F(DeferredVatCollectionKills, CopiesKilledAtRandomMomentsCollectEachInvoiceOnceAndWhole)
{
    constexpr int Copies = 4;
    constexpr int Kills = 80;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> next{1, 8, 16, 24};
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            int& from = next[std::size_t(copy)];
            if (from > Invoices)
                from = 1;
            return startWorker(books.dir.path(), from, Invoices);
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) == "P" || words.value(0) == "C")
                next[std::size_t(copy)] = words.value(1).toInt() + 1;
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "an operation failed";
    EXPECT_EQ(run.kills, Kills);
    EXPECT_EQ(checkArchives().size(), std::size_t(Invoices));
}

} // namespace
