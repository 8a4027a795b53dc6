// Copies of the program writing sales lines with their deferred-VAT records in one register at
// once, killed at random moments: every line has its record and every record its line, no key is
// given twice, and the counters stand at the highest keys.
#include "VatBooks.h"

#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

namespace {

// Eight copies each write 50 lines; 100 times one of them, chosen at random, is killed at a random
// moment and started again for the lines it has not printed yet, on invoice numbers of its own
// (a line committed but not printed before the kill stays, under its own number). A copy through
// before every kill was made writes 50 lines more.
TEST(VatKills, CopiesKilledAtRandomLeaveNoLineWithoutItsRecord)
{
    constexpr int Copies = 8;
    constexpr int PerCopy = 50;
    constexpr int Kills = 100;
    VatBooks books;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> left(Copies, PerCopy);
    int asked = Copies * PerCopy;
    int runs = 0;
    std::set<int> printed;
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            if (left[std::size_t(copy)] == 0) {
                left[std::size_t(copy)] = PerCopy;
                asked += PerCopy;
            }
            const int first = ++runs * 100;  // each run its own invoice numbers
            return StartWorkerProcess(QStringLiteral("vat-worker"), {QFile::encodeName(books.dir.path()), QByteArray::number(first),
                                                                     QByteArray::number(left[std::size_t(copy)])});
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) != "S")
                return;
            EXPECT_TRUE(printed.insert(words.value(1).toInt()).second) << "invoice " << words.value(1).toInt() << " printed twice";
            --left[std::size_t(copy)];
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "a registration failed";
    EXPECT_EQ(run.kills, Kills);
    EXPECT_EQ(printed.size(), std::size_t(asked));

    for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::SalesVatRegister, ArchiveDefs::DeferredVatArchive}) {
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
        VmxClose(h);
    }
    // Invoice key (register, number, date as yyyymmdd) of every line and every record.
    std::set<QString> lineKeys, recordKeys;
    int lastLine = 0, lastRecord = 0;
    for (const QString& record : VatBooks::records(ArchiveDefs::SalesVatRegister)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        lastLine = std::max(lastLine, m[0].trimmed().toInt());
        const QString key = m[10] + m[3].mid(6, 4) + m[3].mid(3, 2) + m[3].left(2);
        EXPECT_TRUE(lineKeys.insert(key).second) << "invoice " << key.toStdString() << " has two lines";
    }
    for (const QString& record : VatBooks::records(ArchiveDefs::DeferredVatArchive)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        lastRecord = std::max(lastRecord, m[0].toInt());
        EXPECT_TRUE(recordKeys.insert(m[1]).second) << "invoice " << m[1].toStdString() << " has two records";
    }
    EXPECT_EQ(lineKeys, recordKeys);
    EXPECT_GE(lineKeys.size(), std::size_t(asked));
    for (int number : printed)
        EXPECT_TRUE(lineKeys.count(QStringLiteral("1%1%2").arg(number, 5, 10, QChar(u'0')).arg(QStringLiteral("20110203"))))
            << "invoice " << number << " is lost";
    EXPECT_EQ(int(lineKeys.size()), lastLine) << "a line key was skipped or given twice";
    EXPECT_EQ(int(recordKeys.size()), lastRecord) << "a record key was skipped or given twice";
    EXPECT_EQ(ChosenCompany::counterValue("iv"), lastLine);
    EXPECT_EQ(ChosenCompany::counterValue("is"), lastRecord);
}

} // namespace
