// Several copies of the program at work on custom balances at once: registrations of one scheme
// never mix, and evaluations of different periods never spoil each other.
#include "balance/SchemeStorage.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"
#include "support/WorkerProcess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Two processes write the same scheme over and over under different tags. Whichever registration
// lands last, the stored rows must all come from it.
TEST(CustomBalanceCopies, TwoRegistrationsOfOneSchemeEndAsOneOfThemWhole)
{
    TempDataDir dir;
    ChosenCompany chosen;
    // Both workers are started before either is waited for, so that their writes overlap; waiting
    // inside the first loop would run them one after the other.
    std::vector<WorkerProcess> workers;
    for (const char* tag : {"Primo", "Secondo"})
        workers.push_back(StartWorkerProcess(QStringLiteral("scheme-worker"),
                                             {QFile::encodeName(dir.path()), "register", tag, "15"}));
    for (WorkerProcess& worker : workers) {
        const int end = FinishWorkerProcess(worker, [](const QByteArray&) {});
        EXPECT_EQ(end, 0) << WorkerEndText(worker, end);
    }
    QStringList descriptions;
    OpenCustomBalanceSchemeArchive();
    CustomBalanceSchemeRecord record;
    QString indexKey, primaryKey;
    // The keys start empty, so the walk begins at the first record, and each read continues from
    // the keys the last one left. Any nonzero status ends it, so a read error shows up as a short
    // count below.
    while (VmxGet(CustomBalanceSchemeArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
        descriptions += record.Description;
    CloseCustomBalanceSchemeArchive();
    // The count is checked before the duplicates go, since afterwards lost or doubled rows could
    // no longer be seen. One description must then remain; two would mean rows of both workers
    // mixed.
    ASSERT_EQ(descriptions.size(), SchemeRowCount);
    descriptions.removeDuplicates();
    EXPECT_EQ(descriptions.size(), 1) << descriptions.join(u',').toStdString();
}

TEST(CustomBalanceCopies, TwoEvaluationsOfDifferentPeriodsEachGetTheirOwnFigures)
{
    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00001"), QStringLiteral("m"), QStringLiteral("00001"), QString()));
    // The lines are posted to this account, while the workers ask for its mastro 00001, so the
    // figures also depend on the roll-up.
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00011"), QStringLiteral("s"), QStringLiteral("00001"), QStringLiteral("00010")));
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    for (int month = 1; month <= 12; ++month) {
        JournalLineRecord line;
        line.RegistrationDate = QStringLiteral("2011%1").arg(month, 2, 10, QChar(u'0')) + QStringLiteral("15");
        line.AccountCode = QStringLiteral("00011");
        // Each month's debit is its own number, so a period's sum tells which months were counted.
        line.Debit = month;
        ASSERT_EQ(VmxPut(journal, EightDigitKey(month), line, WriteMode::Write), 0);
    }
    VmxClose(journal);

    const struct {
        const char* from;
        const char* to;
        // In ten-thousandths: 1+2+3 = 6 gives 60000, and 10+11+12 = 33 gives 330000.
        QByteArray expected;
    } periods[] = {{"20110101", "20110331", "60000"}, {"20111001", "20111231", "330000"}};
    std::vector<WorkerProcess> workers;
    for (const auto& p : periods)
        workers.push_back(StartWorkerProcess(QStringLiteral("scheme-worker"),
                                             {QFile::encodeName(dir.path()), "evaluate", p.from, p.to, "00001", "25"}));
    for (std::size_t i = 0; i < workers.size(); ++i) {
        int runs = 0;
        const int end = FinishWorkerProcess(workers[i], [&](const QByteArray& line) {
            ++runs;
            EXPECT_EQ(line.trimmed(), periods[i].expected);
        });
        EXPECT_EQ(end, 0) << WorkerEndText(workers[i], end);
        // Without this count a worker that printed nothing would pass, as the figures are compared
        // only when a line arrives.
        EXPECT_EQ(runs, 25);
    }
}

} // namespace
