// Copies of the program registering takings in one register at once, killed at random moments:
// every number from 1 up is registered once, none is missing, the register's counter stands at
// the highest, all takings are whole or absent, and balances agree with the lines.
#include "TakingsFixture.h"

#include "support/KilledCopies.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace {

class TakingsKills : public TakingsFixture {};

// Eight copies each register 60 takings in register 1, each accepting the number proposed and
// the offer of the next free one; 60 times one of them, chosen at random, is killed at a random
// moment and started again for the takings it has not printed yet.
TEST_F(TakingsKills, CopiesKilledAtRandomRegisterEachNumberOnceAndWhole)
{
    constexpr int Copies = 8;
    constexpr int PerCopy = 60;
    constexpr int Kills = 60;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> left(Copies, PerCopy);
    std::map<int, int> printed;  // number: entry
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            return StartWorkerProcess(QStringLiteral("purchase-worker"),
                                      {QFile::encodeName(books.dir.path()), QByteArray::number(left[std::size_t(copy)]), "takings"});
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) != "P")
                return;
            EXPECT_FALSE(printed.count(words.value(1).toInt())) << "number " << words.value(1).toInt() << " printed twice";
            printed[words.value(1).toInt()] = words.value(2).toInt();
            --left[std::size_t(copy)];
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "a posting failed";

    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive, ArchiveDefs::ReceiptsVatRegister}) {
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
        VmxClose(h);
    }
    struct Entry {
        int lines = 0;
        Money debit, credit;
        QString number;
    };
    std::map<int, Entry> entries;
    std::map<QString, std::pair<Money, Money>> sums;
    for (const QString& record : records(ArchiveDefs::JournalArchive)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        Entry& entry = entries[m[8].toInt()];
        ++entry.lines;
        entry.debit += Money::fromDouble(m[6].toDouble());
        entry.credit += Money::fromDouble(m[7].toDouble());
        EXPECT_TRUE(entry.number.isEmpty() || entry.number == m[2]) << "entry " << m[8].toStdString();
        entry.number = m[2];
        sums[m[5]].first += Money::fromDouble(m[6].toDouble());
        sums[m[5]].second += Money::fromDouble(m[7].toDouble());
    }
    std::map<int, int> numbers;  // number: entry
    for (const auto& [entryNumber, entry] : entries) {
        SCOPED_TRACE("entry " + std::to_string(entryNumber));
        EXPECT_EQ(entry.lines, 4);
        EXPECT_EQ(entry.debit, entry.credit);
        const int number = entry.number.toInt();
        EXPECT_FALSE(numbers.count(number)) << "number " << number << " registered twice";
        numbers[number] = entryNumber;
    }
    const int highest = int(numbers.size());
    EXPECT_GE(highest, Copies * PerCopy);
    EXPECT_EQ(numbers.begin()->first, 1);
    EXPECT_EQ(numbers.rbegin()->first, highest) << "a number is missing";
    EXPECT_EQ(ChosenCompany::counterValue("co1"), highest);
    for (const auto& [number, entry] : printed)
        EXPECT_EQ(numbers[number], entry) << "takings of number " << number << " are lost";

    std::map<QString, int> registerLines;
    for (const QString& record : records(ArchiveDefs::ReceiptsVatRegister))
        ++registerLines[record.section(QStringLiteral(" | "), 10, 10)];
    EXPECT_EQ(int(registerLines.size()), highest);
    for (const auto& [key, lines] : registerLines)
        EXPECT_EQ(lines, 2) << key.toStdString();

    for (const char* code : {"00300", "00101", "00102", "00013"})
        EXPECT_EQ(progressives(code), sums[QLatin1String(code)]) << code;
    const std::pair<const char*, std::vector<const char*>> parents[] = {
        {"00016", {"00300"}}, {"00009", {"00101", "00102"}}, {"00008", {"00013"}}};
    for (const auto& [parent, children] : parents) {
        std::pair<Money, Money> total;
        for (const char* child : children) {
            total.first += progressives(child).first;
            total.second += progressives(child).second;
        }
        EXPECT_EQ(progressives(parent), total) << parent;
    }
}

} // namespace
