// Copies of the program killed while they post: every entry they reported is there whole, no
// entry is there in part, every archive opens and passes SQLite's integrity check, balances and
// counters agree with the lines.
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/Money.h"
#include "core/isam/UnitOfWork.h"
#include "core/counters/CounterKeys.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/LockHolder.h"
#include "support/ProgramCopies.h"
#include "support/SamplePosting.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/TestSeed.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"

#include <QDir>
#include <QFile>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const ArchiveDefinition PostingArchives[] = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
                                             ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive};

// The chart the worker posts to: 00101 and 00102 below conto 00010 and mastro 00001, 00103 and
// 00104 below conto 00020 and mastro 00002.
const std::map<QString, QStringList> Children = {
    {QStringLiteral("00010"), {QStringLiteral("00101"), QStringLiteral("00102")}},
    {QStringLiteral("00020"), {QStringLiteral("00103"), QStringLiteral("00104")}},
    {QStringLiteral("00001"), {QStringLiteral("00101"), QStringLiteral("00102")}},
    {QStringLiteral("00002"), {QStringLiteral("00103"), QStringLiteral("00104")}},
};

WorkerProcess startWorker(const QString& dataDir, int copy, int count, int killAt = 0, int patienceMs = 0)
{
    QList<QByteArray> arguments{QFile::encodeName(dataDir), QByteArray::number(copy), QByteArray::number(count)};
    if (killAt > 0 || patienceMs > 0)
        arguments.push_back(QByteArray::number(killAt));
    if (patienceMs > 0)
        arguments.push_back(QByteArray::number(patienceMs));
    return StartWorkerProcess(QStringLiteral("posting-worker"), arguments);
}

// Reads what the worker printed so far (all of it, to the end, once it is gone).
void readPrinted(WorkerProcess& w, std::set<int>& printed, bool toEnd)
{
    ReadWorkerLines(w, [&](const QByteArray& line) { printed.insert(line.toInt()); }, toEnd);
}

int finish(WorkerProcess& w, std::set<int>& printed)
{
    return FinishWorkerProcess(w, [&](const QByteArray& line) { printed.insert(line.toInt()); });
}

class PostingKills : public ::testing::Test {
protected:
    void SetUp() override
    {
        ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"),
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive}};
        ASSERT_TRUE(ChosenCompany::putPostingChart());
    }

    // Checks everything the archives must satisfy whatever moment the copies were killed at;
    // returns the entry numbers found.
    static std::set<int> checkArchives(const std::set<int>& printed)
    {
        CompanyCode = QStringLiteral("AB");
        CurrentYear = QStringLiteral("2011");
        std::set<int> entries;
        for (const ArchiveDefinition& def : PostingArchives) {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
            VmxClose(h);
            sqlite3* db = nullptr;
            const QString data = archive_files::filePath(ArchiveFullName(def), archive_files::DataExt);
            EXPECT_EQ(sqlite3_open_v2(data.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            sqlite3_stmt* check = nullptr;
            sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
            EXPECT_EQ(sqlite3_step(check), SQLITE_ROW);
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok") << def.Prefix;
            sqlite3_finalize(check);
            sqlite3_close(db);
        }
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle), 0);
        ArchiveHandle journal = 0, rows = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, rows), 0);

        // Lines by entry, with the sums each account must carry.
        std::map<int, int> linesOf, rowsOf;
        std::map<QString, std::pair<Money, Money>> sums;
        std::map<int, Money> balanceOf;
        JournalLineRecord line;
        QString indexKey, primaryKey;
        int lastLine = 0, lineCount = 0;
        while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, primaryKey, line) == 0) {
            ++lineCount;
            lastLine = std::max(lastLine, primaryKey.toInt());
            ++linesOf[line.EntryNumber.toInt()];
            sums[line.AccountCode].first += Money::fromDouble(line.Debit);
            sums[line.AccountCode].second += Money::fromDouble(line.Credit);
            balanceOf[line.EntryNumber.toInt()] += Money::fromDouble(line.Debit) - Money::fromDouble(line.Credit);
        }
        EntryRowRecord row;
        int lastRow = 0, rowCount = 0;
        while (VmxGet(rows, 0, ReadMode::Next, QString(), indexKey, primaryKey, row) == 0) {
            ++rowCount;
            lastRow = std::max(lastRow, primaryKey.trimmed().toInt());  // blank-led keys sort as text
            ++rowsOf[row.EntryNumber.toInt()];
        }
        for (const auto& [entry, count] : linesOf) {
            entries.insert(entry);
            EXPECT_EQ(count, 4) << "lines of entry " << entry;
            EXPECT_EQ(rowsOf[entry], 4) << "rows of entry " << entry;
            EXPECT_TRUE(balanceOf[entry].isZero()) << "entry " << entry;
        }
        EXPECT_EQ(rowsOf.size(), linesOf.size());
        for (int entry : printed)
            EXPECT_TRUE(entries.count(entry)) << "printed entry " << entry << " is missing";
        // No number lost, none given twice: the keys run from 1 to the counter.
        EXPECT_EQ(ChosenCompany::counterValue("mc"), lastLine);
        EXPECT_EQ(lineCount, lastLine);
        EXPECT_EQ(ChosenCompany::counterValue("dati"), lastRow);
        EXPECT_EQ(rowCount, lastRow);

        const auto progressives = [](const QString& code) {
            AccountRecord account;
            QString ik, pk;
            EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, ik, pk, account), 0) << code.toStdString();
            EXPECT_EQ(Money::fromDouble(account.ClosingBalance),
                      Money::fromDouble(account.OpeningBalance) + Money::fromDouble(account.ProgressiveDebit)
                          - Money::fromDouble(account.ProgressiveCredit));
            return std::pair{Money::fromDouble(account.ProgressiveDebit), Money::fromDouble(account.ProgressiveCredit)};
        };
        for (const char* code : {"00101", "00102", "00103", "00104"})
            EXPECT_EQ(progressives(QLatin1String(code)), sums[QLatin1String(code)]) << code;
        for (const auto& [parent, children] : Children) {
            std::pair<Money, Money> total;
            for (const QString& child : children) {
                const auto own = progressives(child);
                total.first += own.first;
                total.second += own.second;
            }
            EXPECT_EQ(progressives(parent), total) << parent.toStdString();
        }
        for (ArchiveHandle* h : {&journal, &rows, &AccountArchive.Handle, &CounterArchive.Handle})
            VmxClose(*h);
        return entries;
    }

    TempDataDir dir;
};

// Four copies post in a loop; 200 times one of them, chosen at random, is killed at a random
// moment and started again.
TEST_F(PostingKills, CopiesKilledAtRandomMomentsLeaveOnlyWholeEntries)
{
    constexpr int Copies = 4;
    constexpr int Kills = 200;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::set<int> printed;
    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(startWorker(dir.path(), copy, 0));
    std::vector<std::string> endedOnTheirOwn;
    const auto finishKilled = [&](WorkerProcess& w) {
        const int end = finish(w, printed);
        if (end != 128 + SIGKILL)
            endedOnTheirOwn.push_back(WorkerEndText(w, end));
    };
    // Reads what the copies print for a while (or until one prints); false once a copy's output
    // closed, that is once it ended on its own.
    const auto readAWhile = [&](int milliseconds) {
        std::vector<struct pollfd> outs;
        for (const WorkerProcess& w : workers)
            outs.push_back({w.out, POLLIN, 0});
        poll(outs.data(), nfds_t(outs.size()), milliseconds);
        for (WorkerProcess& w : workers)
            readPrinted(w, printed, false);
        return std::none_of(outs.begin(), outs.end(), [](const pollfd& out) { return out.revents & POLLHUP; });
    };
    for (int kill = 0; kill < Kills; ++kill) {
        readAWhile(std::uniform_int_distribution<int>(0, 12)(random));
        WorkerProcess& victim = workers[std::size_t(std::uniform_int_distribution<int>(0, Copies - 1)(random))];
        ::kill(victim.pid, SIGKILL);
        finishKilled(victim);
        victim = startWorker(dir.path(), int(&victim - workers.data()), 0);
    }
    // However slowly the copies start (a checked build on a busy machine), they post on until the
    // entries are enough for the checks to mean something.
    while (printed.size() <= 100u && readAWhile(-1)) {
    }
    for (WorkerProcess& w : workers) {
        ::kill(w.pid, SIGKILL);
        finishKilled(w);
    }
    EXPECT_THAT(endedOnTheirOwn, ::testing::IsEmpty()) << "copies ended before they were killed";
    EXPECT_GT(printed.size(), 100u);
    const std::set<int> entries = checkArchives(printed);
    EXPECT_GE(entries.size(), printed.size());
}

// One copy posts one entry and is killed at its first write, then at its second, and so on,
// until it gets through: each time the archives hold the entry whole or not at all.
TEST_F(PostingKills, ACopyKilledAtEachWriteOfAPostingLeavesItWholeOrAbsent)
{
    std::set<int> printed;
    std::set<int> previous = checkArchives(printed);
    int rolledBack = 0, committed = 0;
    for (int step = 1; step < 500; ++step) {
        WorkerProcess w = startWorker(dir.path(), 0, 1, step);
        const int end = finish(w, printed);
        const std::set<int> entries = checkArchives(printed);
        if (end == 0) {
            EXPECT_EQ(entries.size(), previous.size() + 1);
            break;
        }
        ASSERT_EQ(end, 128 + SIGKILL) << "at step " << step << ": " << WorkerEndText(w, end);
        EXPECT_LE(entries.size(), previous.size() + 1) << "at step " << step;
        (entries.size() == previous.size() ? rolledBack : committed) += 1;
        previous = entries;
    }
    // Killed before the commit the entry is absent; killed while the commit's journals are
    // removed it is there whole.
    EXPECT_GT(rolledBack, 10);
    EXPECT_GE(committed, 1);
}

// Another copy holds an account's lock and never lets it go: a copy posting on that account gives
// way and runs its unit again until its patience runs out, and then ends with the posting's
// failure. Killed at each write of those runs, it leaves the books as they were; once the lock is
// let go, it posts.
TEST_F(PostingKills, ACopyKilledWhileItsPostingGivesWayLeavesTheBooksAsTheyWere)
{
    std::set<int> printed;
    const std::set<int> before = checkArchives(printed);
    VmxClose(AccountArchive.Handle);
    VmxClose(CounterArchive.Handle);
    std::optional<LockHolder> holder(std::in_place, ArchiveDefs::AccountArchive, QStringLiteral("00101"));
    ASSERT_TRUE(holder->holds());
    int killed = 0;
    bool ended = false;
    for (int step = 1; step < 200 && !ended; ++step) {
        WorkerProcess w = startWorker(dir.path(), 0, 1, step, 300);
        const int end = finish(w, printed);
        ended = end == 2;
        if (!ended) {
            ASSERT_EQ(end, 128 + SIGKILL) << "at step " << step << ": " << WorkerEndText(w, end);
            ++killed;
        }
        EXPECT_EQ(checkArchives(printed), before) << "at step " << step;
        VmxClose(AccountArchive.Handle);
        VmxClose(CounterArchive.Handle);
    }
    EXPECT_TRUE(ended) << "the posting never ended with its failure";
    EXPECT_GT(killed, 0);
    EXPECT_TRUE(printed.empty());

    EXPECT_TRUE(holder->letGo());
    holder.reset();
    WorkerProcess w = startWorker(dir.path(), 0, 1, 0, 300);
    EXPECT_EQ(finish(w, printed), 0);
    EXPECT_EQ(checkArchives(printed).size(), before.size() + 1);
}

// A copy dies as it commits a posting, leaving beside each of the four files a journal that names
// one super-journal. Another copy rolls the files back one by one as it reads them; as it rolls
// back the last one, a third copy rolling back that file at the same moment removes the
// super-journal just before this copy opens it or removes it. Opening the archive, reading it or
// posting to it goes on all the same, with nothing reported, and the dead copy's entry is absent.
TEST_F(PostingKills, ACopyThatLosesTheRaceToRollBackADeadUnitGoesOn)
{
    using Race = FaultyDisk::SuperJournalRace;
    enum Action { Open, Read, Post };
    const struct {
        const char* name;
        Race race;
        Action action;
    } cases[] = {
        {"opening, super-journal removed before it is opened", Race::BeforeOpen, Open},
        {"opening, super-journal removed before it is removed", Race::BeforeRemoval, Open},
        {"reading, super-journal removed before it is opened", Race::BeforeOpen, Read},
        {"reading, super-journal removed before it is removed", Race::BeforeRemoval, Read},
        {"posting, super-journal removed before it is opened", Race::BeforeOpen, Post},
        {"posting, super-journal removed before it is removed", Race::BeforeRemoval, Post},
    };
    FaultyDisk disk;  // under every connection of the test
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const auto openArchives = [] {
        return OpenArchivesInSlots({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                    ArchiveDefs::EntryRowArchive});
    };
    ASSERT_TRUE(openArchives());
    const auto leftByTheDeadCopy = [&] {
        return QDir(dir.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files);
    };
    std::set<int> printed;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CopyEndedWell(StartCopy([&] {
            disk.killAtSuperJournalRemoval();
            return openArchives() && PostSampleEntry(FourLineEntry()) != 0;
        })));
        ASSERT_EQ(leftByTheDeadCopy().size(), 5) << leftByTheDeadCopy().join(u' ').toStdString();
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("mc"), indexKey, primaryKey, CounterArchive.Read), 0);
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00101"), indexKey, primaryKey, AccountArchive.Read), 0);
        EXPECT_THAT(VmxGet(EntryRowArchive.Handle, 0, ReadMode::Equal, BlankLedKey(1), indexKey, primaryKey, EntryRowArchive.Read),
                    ::testing::AnyOf(0, 1));
        ASSERT_EQ(leftByTheDeadCopy().size(), 2) << "the journal's own and the super-journal";

        ScriptedMessagePresenter messages;
        disk.loseSuperJournalRace(c.race);
        switch (c.action) {
        case Open: {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, h), 0);
            VmxClose(h);
            break;
        }
        case Read:
            EXPECT_THAT(VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, EightDigitKey(1), indexKey, primaryKey, JournalArchive.Read),
                        ::testing::AnyOf(0, 1));
            break;
        case Post: {
            const std::int32_t entry = PostSampleEntry(FourLineEntry());
            EXPECT_GT(entry, 0);
            if (entry > 0)
                printed.insert(entry);
            break;
        }
        }
        EXPECT_TRUE(disk.superJournalRaceLost());
        EXPECT_THAT(messages.shown, ::testing::IsEmpty());
        EXPECT_THAT(leftByTheDeadCopy(), ::testing::IsEmpty());
    }
    for (ArchiveHandle* h : {&AccountArchive.Handle, &CounterArchive.Handle, &JournalArchive.Handle, &EntryRowArchive.Handle})
        VmxClose(*h);
    EXPECT_EQ(checkArchives(printed), printed);
}

// A copy killed at each write, sync or file removal of a posting over four files may leave
// journals that no rollback reads (their header still zero) and a super-journal that no rollback
// removes (it died before any journal named it, or only such journals name it). The next unit of
// another copy removes them, whatever archive of the folder it writes, and leaves only what the
// next read of each archive still rolls back; after those reads nothing is left.
TEST_F(PostingKills, TheNextUnitRemovesWhatACopyKilledInItsUnitLeft)
{
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive), ArchiveDefs::YearStatusArchive), 0);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle), 0);
    const auto leftovers = [&] {
        return QDir(dir.path()).entryList({QStringLiteral("*-journal"), QStringLiteral("*-mj*")}, QDir::Files);
    };
    const auto zeroedHeader = [&](const QString& name) {
        QFile file(dir.path() + name);
        char first = 0;
        return !file.open(QIODevice::ReadOnly) || file.read(&first, 1) != 1 || first == 0;
    };
    std::set<int> printed;
    int leftBehind = 0;
    for (int step = 1; step < 500; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        WorkerProcess w = startWorker(dir.path(), 0, 1, step);
        const int end = finish(w, printed);
        if (!leftovers().isEmpty())
            ++leftBehind;
        ASSERT_TRUE(RunUnitOfWork({4, 2, 1}, [] {
            YearStatusArchive.Write.clear();
            return VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusArchive.Write, WriteMode::Write) == 0;
        }));
        for (const QString& name : leftovers())
            EXPECT_FALSE(name.endsWith(QLatin1String("-journal")) && zeroedHeader(name)) << name.toStdString();
        checkArchives(printed);  // reads every archive the copy wrote
        EXPECT_THAT(leftovers(), ::testing::IsEmpty());
        if (end == 0)
            break;
        ASSERT_EQ(end, 128 + SIGKILL) << WorkerEndText(w, end);
    }
    EXPECT_GT(leftBehind, 10);
    VmxClose(YearStatusArchive.Handle);
}

} // namespace
