#pragma once

#include "DocumentFixture.h"
#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

// What copies of the program registering numbered documents in one VAT register at once, killed
// at random moments, are checked against: every number from 1 up registered once, none missing,
// the register's counter at the highest, every document whole or absent, balances equal to the
// lines.
struct NumberedRegisterKills {
    QByteArrayList workerArguments{};  // after the data directory and the count of documents
    int perCopy = 0;
    int kills = 0;
    std::vector<ArchiveDefinition> archives;  // the archives a posting writes
    int numberMember = 0;                     // the journal member holding the document's number
    int linesPerEntry = 0;
    const char* counter = "";
    ArchiveDefinition vatRegister;
    int registerKeyMember = 0;  // the register member naming the document
    std::vector<const char*> accounts;
    std::vector<std::pair<const char*, std::vector<const char*>>> parents;
    const char* noun = "number";  // how a message names the number
};

// Eight copies of the purchase worker each register `perCopy` documents in register 1, each
// accepting the number proposed and the offer of the next free one; `kills` times one of them,
// chosen at random, is killed at a random moment and started again for the documents it has not
// printed yet; a copy through before every kill was made registers `perCopy` more. Returns what
// the copies left, for further checks.
struct RegisteredAfterKills {
    QStringList journal;  // the journal's records
    int highest = 0;      // the highest number registered
};
inline RegisteredAfterKills CheckNumberedRegisterKills(const QString& dataDir, const NumberedRegisterKills& c)
{
    constexpr int Copies = 8;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> left(Copies, c.perCopy);
    std::map<int, int> printed;  // number: entry
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, c.kills, random,
        [&](int copy) {
            if (left[std::size_t(copy)] == 0)
                left[std::size_t(copy)] = c.perCopy;
            return StartWorkerProcess(QStringLiteral("purchase-worker"),
                                      QByteArrayList{QFile::encodeName(dataDir), QByteArray::number(left[std::size_t(copy)])} + c.workerArguments);
        },
        [&](int copy, const QByteArray& line) {
            const QList<QByteArray> words = line.split(' ');
            if (words.value(0) != "P")
                return;
            EXPECT_FALSE(printed.count(words.value(1).toInt())) << c.noun << " " << words.value(1).toInt() << " printed twice";
            printed[words.value(1).toInt()] = words.value(2).toInt();
            --left[std::size_t(copy)];
        });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "a posting failed";
    EXPECT_EQ(run.kills, c.kills);

    for (const ArchiveDefinition& def : c.archives) {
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
    const QStringList journal = DocumentFixture::records(ArchiveDefs::JournalArchive);
    for (const QString& record : journal) {
        const QStringList m = record.split(QStringLiteral(" | "));
        Entry& entry = entries[m[8].toInt()];
        ++entry.lines;
        entry.debit += Money::fromDouble(m[6].toDouble());
        entry.credit += Money::fromDouble(m[7].toDouble());
        EXPECT_TRUE(entry.number.isEmpty() || entry.number == m[c.numberMember]) << "entry " << m[8].toStdString();
        entry.number = m[c.numberMember];
        sums[m[5]].first += Money::fromDouble(m[6].toDouble());
        sums[m[5]].second += Money::fromDouble(m[7].toDouble());
    }
    std::map<int, int> numbers;  // number: entry
    for (const auto& [entryNumber, entry] : entries) {
        SCOPED_TRACE("entry " + std::to_string(entryNumber));
        EXPECT_EQ(entry.lines, c.linesPerEntry);
        EXPECT_EQ(entry.debit, entry.credit);
        const int number = entry.number.toInt();
        EXPECT_FALSE(numbers.count(number)) << c.noun << " " << number << " registered twice";
        numbers[number] = entryNumber;
    }
    const int highest = int(numbers.size());
    EXPECT_GE(highest, Copies * c.perCopy);
    EXPECT_EQ(numbers.begin()->first, 1);
    EXPECT_EQ(numbers.rbegin()->first, highest) << "a " << c.noun << " is missing";
    EXPECT_EQ(ChosenCompany::counterValue(c.counter), highest);
    for (const auto& [number, entry] : printed)
        EXPECT_EQ(numbers[number], entry) << "the document of " << c.noun << " " << number << " is lost";

    std::map<QString, int> registerLines;
    for (const QString& record : DocumentFixture::records(c.vatRegister))
        ++registerLines[record.section(QStringLiteral(" | "), c.registerKeyMember, c.registerKeyMember)];
    EXPECT_EQ(int(registerLines.size()), highest);
    for (const auto& [key, lines] : registerLines)
        EXPECT_EQ(lines, 2) << key.toStdString();

    for (const char* code : c.accounts)
        EXPECT_EQ(DocumentFixture::progressives(code), sums[QLatin1String(code)]) << code;
    for (const auto& [parent, children] : c.parents) {
        std::pair<Money, Money> total;
        for (const char* child : children) {
            total.first += DocumentFixture::progressives(child).first;
            total.second += DocumentFixture::progressives(child).second;
        }
        EXPECT_EQ(DocumentFixture::progressives(parent), total) << parent;
    }
    return {journal, highest};
}
