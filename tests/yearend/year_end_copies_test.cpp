// The new year and the register counters among copies of the program that post meanwhile.
#include "YearEndFixture.h"

#include "core/counters/Counters.h"
#include "core/money/Money.h"
#include "support/ProgramCopies.h"
#include "support/WorkerCompany.h"
#include "support/WorkerProcess.h"
#include "yearend/NewYear.h"
#include "yearend/OpenItemsTransfer.h"
#include "yearend/OpeningBalances.h"
#include "yearend/RegisterCounters.h"

#include <QFile>

#include <map>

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

// Four copies post in 2011 while the opening balances are taken from 2010 and its open items are
// carried: no key is given twice, and every account's progressives are the sums of its lines of
// 2011 (the carried lines, dated 2010, are written and not posted).
TEST_F(YearEndCopies, OpeningBalancesAndOpenItemsAmongCopiesThatPost)
{
    closeChosen();
    // The company made afresh from 2010.
    for (const ArchiveDefinition& archive : YearArchiveSet)
        ASSERT_EQ(VmxKill(ArchiveFullName(archive, QStringLiteral("AB"), QStringLiteral("2011"))), 0);
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        ASSERT_EQ(VmxKill(ArchiveFullName(archive, QStringLiteral("AB"), QString())), 0);
    ASSERT_TRUE(CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2010")));
    choose(QStringLiteral("2010"));
    const QString credits = QStringLiteral("00001"), debts = QStringLiteral("00002");
    const QString clients = QStringLiteral("00005"), suppliers = QStringLiteral("00006");
    for (const char* code : {"00101", "00102"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("c"),
                   QStringLiteral("p"), credits, clients, 10);
    for (const char* code : {"00103", "00104"})
        putAccount(QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code), QStringLiteral("f"),
                   QStringLiteral("p"), debts, suppliers, -10);
    for (int key = 1; key <= 30; ++key)
        putLine(key, QStringLiteral("20101215"), QStringLiteral("00101"), key, 0,
                QStringLiteral("00101") + QStringLiteral("20101215") + QStringLiteral("%1").arg(key, 6, 10, QChar(u'0')));
    ASSERT_EQ(CreateFollowingYear().outcome, NewYearOutcome::Created);
    choose(QStringLiteral("2011"));

    constexpr int Copies = 4;
    std::vector<WorkerProcess> workers;
    for (int copy = 0; copy < Copies; ++copy)
        workers.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(dir.path()), QByteArray::number(copy), "30"}));
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    OpenItemsTransferCounts counts;
    ASSERT_EQ(TransferOpenItems(&counts), OpenItemsTransferOutcome::Transferred);
    EXPECT_EQ(counts.lines, 30);
    ASSERT_EQ(TakeOpeningBalancesFromPreviousYear().outcome, OpeningBalancesOutcome::Updated);
    const auto ignore = [](const QByteArray&) {};
    for (WorkerProcess& w : workers) {
        const int end = FinishWorkerProcess(w, ignore);
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }
    // Each line once under its key, the entry numbers of the carried lines their own keys.
    std::map<QString, std::pair<Money, Money>> sums;
    int carried = 0;
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    JournalLineRecord line;
    QString indexKey, key;
    while (VmxGet(journal, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
        if (!line.RegistrationDate.startsWith(QStringLiteral("2011"))) {
            ++carried;
            EXPECT_EQ(line.EntryNumber.toInt(), key.toInt());
            continue;
        }
        const AccountRecord posted = account(line.AccountCode);
        QStringList reached{line.AccountCode};
        for (const QString& parent : {posted.MastroCode, posted.ContoCode}) {
            if (!reached.contains(parent))
                reached << parent;
        }
        for (const QString& code : reached) {
            sums[code].first += Money::fromDouble(line.Debit);
            sums[code].second += Money::fromDouble(line.Credit);
        }
    }
    VmxClose(journal);
    EXPECT_EQ(carried, 30);
    for (const char* code : {"00101", "00102", "00103", "00104", "00001", "00002", "00005", "00006"}) {
        const AccountRecord a = account(QLatin1String(code));
        EXPECT_EQ(Money::fromDouble(a.ProgressiveDebit), sums[QLatin1String(code)].first) << code;
        EXPECT_EQ(Money::fromDouble(a.ProgressiveCredit), sums[QLatin1String(code)].second) << code;
        EXPECT_EQ(Money::fromDouble(a.ClosingBalance),
                  Money::fromDouble(a.OpeningBalance) + Money::fromDouble(a.ProgressiveDebit) - Money::fromDouble(a.ProgressiveCredit))
            << code;
    }
    EXPECT_EQ(Money::fromDouble(account(QStringLiteral("00101")).OpeningBalance), Money::fromDouble(10));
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
