// Copies of the program registering purchase invoices in one register at once, killed at random
// moments: every protocol from 1 up is registered once, none is missing, the register's counter
// stands at the highest, every invoice is whole or absent, and balances agree with the lines.
#include "PurchaseFixture.h"

#include "support/KilledCopies.h"

#include <gmock/gmock.h>

#include <map>
#include <random>

namespace {

class PurchaseKills : public PurchaseFixture {};

// Eight copies each register 100 invoices in register 1, each accepting the protocol proposed and
// the offer of the next free one; 100 times one of them, chosen at random, is killed at a random
// moment and started again for the invoices it has not printed yet.
TEST_F(PurchaseKills, CopiesKilledAtRandomRegisterEachProtocolOnceAndWhole)
{
    constexpr int Copies = 8;
    constexpr int PerCopy = 100;
    constexpr int Kills = 100;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> left(Copies, PerCopy);
    std::map<int, int> printed;  // protocol: entry
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            return StartWorkerProcess(QStringLiteral("purchase-worker"),
                                      {QFile::encodeName(books.dir.path()), QByteArray::number(left[std::size_t(copy)])});
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) != "P")
                return;
            EXPECT_FALSE(printed.count(words.value(1).toInt())) << "protocol " << words.value(1).toInt() << " printed twice";
            printed[words.value(1).toInt()] = words.value(2).toInt();
            --left[std::size_t(copy)];
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "a posting failed";

    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                         ArchiveDefs::EntryRowArchive, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SupplierSchedule}) {
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
        VmxClose(h);
    }
    struct Entry {
        int lines = 0;
        Money debit, credit;
        QString protocol;
    };
    std::map<int, Entry> entries;
    std::map<QString, std::pair<Money, Money>> sums;
    for (const QString& record : records(ArchiveDefs::JournalArchive)) {
        const QStringList m = record.split(QStringLiteral(" | "));
        Entry& entry = entries[m[8].toInt()];
        ++entry.lines;
        entry.debit += Money::fromDouble(m[6].toDouble());
        entry.credit += Money::fromDouble(m[7].toDouble());
        EXPECT_TRUE(entry.protocol.isEmpty() || entry.protocol == m[4]) << "entry " << m[8].toStdString();
        entry.protocol = m[4];
        sums[m[5]].first += Money::fromDouble(m[6].toDouble());
        sums[m[5]].second += Money::fromDouble(m[7].toDouble());
        EXPECT_EQ(m[12], m[1] + u'0' + m[4]);
    }
    std::map<int, int> protocols;  // protocol: entry
    for (const auto& [number, entry] : entries) {
        SCOPED_TRACE("entry " + std::to_string(number));
        EXPECT_EQ(entry.lines, 5);
        EXPECT_EQ(entry.debit, entry.credit);
        const int protocol = entry.protocol.toInt();
        EXPECT_FALSE(protocols.count(protocol)) << "protocol " << protocol << " registered twice";
        protocols[protocol] = number;
    }
    const int highest = int(protocols.size());
    EXPECT_GE(highest, Copies * PerCopy);
    EXPECT_EQ(protocols.begin()->first, 1);
    EXPECT_EQ(protocols.rbegin()->first, highest) << "a protocol is missing";
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), highest);
    for (const auto& [protocol, entry] : printed)
        EXPECT_EQ(protocols[protocol], entry) << "invoice of protocol " << protocol << " is lost";

    std::map<QString, int> registerLines;
    for (const QString& record : records(ArchiveDefs::PurchaseVatRegister))
        ++registerLines[record.section(QStringLiteral(" | "), 11, 11)];
    EXPECT_EQ(int(registerLines.size()), highest);
    for (const auto& [key, lines] : registerLines)
        EXPECT_EQ(lines, 2) << key.toStdString();
    EXPECT_EQ(records(ArchiveDefs::SupplierSchedule).size(), 2 * highest);

    for (const char* code : {"00200", "00201", "00202", "00011", "00014"})
        EXPECT_EQ(progressives(code), sums[QLatin1String(code)]) << code;
    const std::pair<const char*, std::vector<const char*>> parents[] = {
        {"00006", {"00200"}}, {"00010", {"00201", "00202", "00014"}}, {"00008", {"00011"}}};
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
