// The run of copies killed at random, which the kill tests share: it makes every kill it was asked
// for however fast the copies are through.
#include "support/KilledCopies.h"
#include "support/TempDataDir.h"
#include "support/TestSeed.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>
#include <sys/wait.h>

namespace {

// Copies that are through before the run first looks at them (as on a machine that runs them
// faster than the run kills) are started again until every kill is made.
TEST(KilledCopies, CopiesThroughAtOnceAreStartedAgainUntilEveryKillIsMade)
{
    constexpr int Kills = 10;
    TempDataDir dir;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int starts = 0;
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        2, Kills, random,
        [&](int) {
            ++starts;
            // Nothing to save: the copy ends at once, and is waited for, left to the run to collect.
            WorkerProcess copy = StartWorkerProcess(QStringLiteral("workbook-save-worker"), {QFile::encodeName(dir.path()), "0", "0"});
            siginfo_t ended = {};
            EXPECT_EQ(::waitid(P_PID, id_t(copy.pid), &ended, WEXITED | WNOWAIT), 0);
            return copy;
        },
        [](int, const QByteArray&) {});
    EXPECT_TRUE(run.failed.empty()) << run.failed.front();
    EXPECT_EQ(run.kills, Kills);
    EXPECT_GE(starts, 2 + Kills);
}

} // namespace
