// The new year and the register counters among copies of the program that post meanwhile.
#include "YearEndFixture.h"

#include "core/counters/Counters.h"
#include "core/money/Money.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"
#include "yearend/NewYear.h"
#include "yearend/RegisterCounters.h"

#include <QFile>

#include <poll.h>

namespace {

class YearEndCopies : public YearEndFixture {};

// Four copies post balanced entries on "Conto 00101" ... "Conto 00104" while a fifth makes the new
// year: the balances it carries are those of whole entries, never of half of one.
TEST_F(YearEndCopies, ANewYearMadeWhileCopiesPostCarriesWholeEntries)
{
    const QString credits = QStringLiteral("00001"), debts = QStringLiteral("00002");
    const QString clients = QStringLiteral("00005"), suppliers = QStringLiteral("00006");
    for (const char* code : {"00101", "00102"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("s"),
                   QStringLiteral("p"), credits, clients, 10);
    for (const char* code : {"00103", "00104"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("s"),
                   QStringLiteral("p"), debts, suppliers, -10);
    constexpr int Copies = 4;
    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(dir.path()), QByteArray::number(copy), "40"}));
    // Some entries are in before the year is made, most come after.
    int posted = 0;
    const auto count = [&](const QByteArray& line) {
        if (line.startsWith("P "))
            ++posted;
    };
    for (int wait = 0; posted < 8 && wait < 2000; ++wait) {
        std::vector<struct pollfd> outs;
        for (const WorkerProcess& w : workers)
            outs.push_back({w.out, POLLIN, 0});
        poll(outs.data(), nfds_t(outs.size()), 50);
        for (WorkerProcess& w : workers)
            ReadWorkerLines(w, count, false);
    }
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    for (WorkerProcess& w : workers) {
        const int end = FinishWorkerProcess(w, count);
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }
    const QString next = QStringLiteral("2012");
    Money total;
    for (const char* code : {"00101", "00102", "00103", "00104"})
        total += Money::fromDouble(account(QLatin1String(code), next).OpeningBalance);
    EXPECT_EQ(total, Money());
    const auto opening = [&](const char* code) { return Money::fromDouble(account(QLatin1String(code), next).OpeningBalance); };
    EXPECT_EQ(opening("00001"), opening("00101") + opening("00102") - Money::fromDouble(20));
    EXPECT_EQ(opening("00005"), opening("00001"));
    EXPECT_EQ(opening("00002"), opening("00103") + opening("00104") + Money::fromDouble(20));
    EXPECT_NE(opening("00101"), Money::fromDouble(10)) << "entries posted before the new year are carried";
}

// Four copies take 100 protocol numbers each of register 2 while a fifth changes "prot5" in the
// register counters: every number the copies took stays taken.
TEST_F(YearEndCopies, ChangingOneRegisterCounterLeavesTheOthersAsCopiesMoveThem)
{
    putCounter(QStringLiteral("prot2"), 0);
    putCounter(QStringLiteral("prot5"), 7);
    std::vector<pid_t> copies;
    for (int copy = 0; copy < 4; ++copy)
        copies.push_back(StartCopy([] {
            if (!OpenArchivesInSlots({ArchiveDefs::CounterArchive}))
                return false;
            for (int taken = 0; taken < 100; ++taken) {
                if (!LockCounter(QStringLiteral("prot2")))
                    return false;
                const std::int32_t value = AdvanceCounter(QStringLiteral("prot2"), {1, 2});
                UnlockCounter(QStringLiteral("prot2"));
                if (value == 0)
                    return false;
            }
            return true;
        }));
    const RegisterCounterValues loaded = ReadRegisterCounters();
    const RegisterCountersStored stored =
        StoreRegisterCounters({{QStringLiteral("prot5"), loaded.protocol[4], 9}});
    for (pid_t copy : copies)
        EXPECT_TRUE(CopyEndedWell(copy));
    EXPECT_TRUE(stored.stored);
    EXPECT_EQ(counter(QStringLiteral("prot2")), 400);
    EXPECT_EQ(counter(QStringLiteral("prot5")), 9);
}

} // namespace
