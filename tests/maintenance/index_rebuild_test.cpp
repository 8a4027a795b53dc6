// The index rebuild's run: the line of each archive from the repair calls' statuses and texts, the
// errors counted, the order of the archives, and a run over a whole company's real archives.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "maintenance/IndexRebuild.h"
#include "company/FixedAccounts.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/StatusReport.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <deque>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Repair calls answering from a script and recording each call.
struct ScriptedRepair {
    // One scripted reply to a rebuild call: the status it returns and the text it leaves in the
    // caller's string.
    struct Answer {
        std::int16_t status;
        QString text;
    };
    // Taken from the front, one for each rebuild call. Once the queue is empty a rebuild answers 0
    // with "-EOF-,", the clean result, so a test scripts only the replies it cares about and an
    // empty script makes every archive come out OK.
    std::deque<Answer> answers;
    QStringList calls;

    // Both lambdas hold `this`, so the object must outlive the calls it hands out. The map call
    // always answers 0 and takes nothing from `answers`; only the rebuild call uses the script.
    RepairCalls calls_()
    {
        return {[this](const QString& file) {
                    calls << QStringLiteral("map ") + file;
                    return std::int16_t(0);
                },
                [this](const QString& file, QString& text) {
                    // Logged before `text` is overwritten below, so the entry shows what the
                    // caller passed in, not what the call gave back.
                    calls << QStringLiteral("rebuild ") + file + QStringLiteral(" with '") + text + u'\'';
                    const Answer a = answers.empty() ? Answer{0, QStringLiteral("-EOF-,")} : answers.front();
                    if (!answers.empty())
                        answers.pop_front();
                    text = a.text;
                    return a.status;
                }};
    }
};

TEST(IndexRebuildLine, StatusesAndTextsGiveTheLineAndTheErrors)
{
    const QString f = QStringLiteral("/d/2011ABmc.isd");
    struct Case {
        const char* what;
        std::vector<ScriptedRepair::Answer> answers;
        QString line;
        int errors;
        int rebuilds;
    };
    // Status and text are judged apart: 14 with "rotto" counts two errors, though the line then
    // carries only the text. Statuses 1 and 4 bring a second rebuild whose result decides the
    // line, so 4 then 5 reports 5. Status 11 gives an error line but adds nothing to the count. A
    // positive number is printed with a blank where the minus sign would stand, hence the two
    // spaces before 5 and the one before -2.
    const std::vector<Case> cases{
        {"clean", {{0, "-EOF-,"}}, "OK archivio " + f, 0, 1},
        {"1 then clean", {{1, "x"}, {0, "-EOF-,"}}, "OK archivio " + f, 0, 2},
        {"4 then 5", {{4, ""}, {5, "-EOF-,"}}, "ERRORE  5  su archivio " + f, 1, 2},
        {"0 with another text", {{0, "Record persi: 3"}}, "ERRORE su archivio " + f + " Record persi: 3", 1, 1},
        {"status and text", {{14, "rotto"}}, "ERRORE su archivio " + f + " rotto", 2, 1},
        {"negative status", {{-2, "-EOF-,"}}, "ERRORE -2  su archivio " + f, 1, 1},
        {"full disk", {{11, "-EOF-,"}}, "ERRORE  11  su archivio " + f, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedRepair repair;
        repair.answers.assign(c.answers.begin(), c.answers.end());
        int errors = 0;
        EXPECT_EQ(RebuildArchiveIndexes(f, true, repair.calls_(), errors), c.line) << c.what;
        EXPECT_EQ(errors, c.errors) << c.what;
        EXPECT_EQ(repair.calls.filter(QStringLiteral("rebuild")).size(), c.rebuilds) << c.what;
    }

    // The second attempt gets the text the first left, after a map rebuild.
    ScriptedRepair again;
    // Only the first rebuild is scripted; the second falls back to the clean answer. With `false`
    // as the second argument no map call comes before the first rebuild, so the one map call
    // logged belongs to the retry.
    again.answers = {{1, QStringLiteral("prima")}};
    int errors = 0;
    RebuildArchiveIndexes(f, false, again.calls_(), errors);
    EXPECT_EQ(again.calls, (QStringList{"rebuild " + f + " with ''", "map " + f, "rebuild " + f + " with 'prima'"}));
}

TEST(IndexRebuildRun, EveryArchiveInOrderTheDiaryOnlyWhenMade)
{
    TempDataDir dir;
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    ScriptedRepair repair;
    QStringList lines;
    // Below any percentage, so a first report of 0 still counts as rising. Equal values in a row
    // are accepted; only a step back fails.
    int lastPercent = -1;
    bool rising = true;
    const int errors = RebuildAllIndexes(repair.calls_(), [&](const QString& line) { lines << line; },
                                         [&](const QString&, int percent) {
                                             rising = rising && percent >= lastPercent;
                                             lastPercent = percent;
                                         });
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(rising);
    EXPECT_EQ(lastPercent, 100);
    ASSERT_EQ(lines.size(), 21);  // no diary yet
    EXPECT_EQ(lines.first(), QStringLiteral("OK archivio ") + DataPath + QStringLiteral("2011ABct.isd"));
    EXPECT_EQ(lines.last(), QStringLiteral("OK archivio ") + DataPath + QStringLiteral("dataz.isd"));
    // No map first for the year status and the company list.
    EXPECT_EQ(repair.calls.first(), QStringLiteral("rebuild ") + DataPath + QStringLiteral("2011ABct.isd with ''"));
    EXPECT_EQ(repair.calls.last(), QStringLiteral("rebuild ") + DataPath + QStringLiteral("dataz.isd with ''"));
    // One for each of the 21 archives except the two rebuilt without a map first.
    EXPECT_EQ(repair.calls.filter(QStringLiteral("map ")).size(), 19);

    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::DiaryArchive), ArchiveDefs::DiaryArchive), 0);
    lines.clear();
    RebuildAllIndexes(repair.calls_(), [&](const QString& line) { lines << line; }, [](const QString&, int) {});
    ASSERT_EQ(lines.size(), 22);
    // The diary takes the fourteenth place, not the end, and its file name carries neither year
    // nor company code.
    EXPECT_EQ(lines[13], QStringLiteral("OK archivio ") + DataPath + QStringLiteral("gg.isd"));
}

// A company whose archives were all made, chosen as the program chooses it.
class WholeRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        company = std::make_unique<ChosenCompany>();
        // The diary is told apart by address, which works only while the list refers to the
        // catalogue's own definitions and not to copies. It is left unmade, so a whole run gives
        // 21 lines.
        for (const RebuiltArchive& r : ArchivesRebuilt())
            if (&r.archive != &ArchiveDefs::DiaryArchive && !archive_files::dataExists(ArchiveFullName(r.archive))) {
                ASSERT_EQ(CreateArchive(ArchiveFullName(r.archive), r.archive), 0) << r.archive.Prefix;
            }
        ASSERT_TRUE(ChosenCompany::putPostingChart());
        ASSERT_EQ(program_run_lock::join(DataPath), 0);
    }
    // Runs before the members are destroyed, so the lock is left while the data folder's object
    // still exists.
    void TearDown() override { program_run_lock::leave(); }

    // Gives back the run's result: the errors counted, or -1 when refused. Lines are appended to
    // `lines`, which is not cleared between runs.
    int run()
    {
        return RunIndexRebuild(EngineRepairCalls(), [&](const QString& line) { lines << line; }, [](const QString&, int) {});
    }

    // Declared first so that it is destroyed last, after the company that was set up inside it.
    TempDataDir dir;
    std::unique_ptr<ChosenCompany> company;
    ScriptedMessagePresenter messages;
    QStringList lines;
};

// Through the archive engine: every line "OK", the box, the kept archives open again, the log
// line, and the fixed accounts the chart lacked put back.
TEST_F(WholeRun, ACompanysArchivesRebuildCleanly)
{
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(lines.filter(QStringLiteral("OK archivio ")).size(), 21) << lines.join(u'\n').toStdString();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("La ricostruzione degli indici è stata effettuata"));
    EXPECT_EQ(messages.shown[0].style, 64);
    EXPECT_NE(AccountArchive.Handle, 0);
    QFile log(EventLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Effettuata ricostruzione indici")));
    QString indexKey, primaryKey;
    AccountRecord account;
    for (const FixedAccount& fixed : FixedAccounts())
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QString::fromLatin1(fixed.code), indexKey, primaryKey, account), 0)
            << fixed.code;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00101"), indexKey, primaryKey, account), 0);
}

// The closing box is shown while the chart is still closed, before the log line is written and
// before the fixed accounts come back.
TEST_F(WholeRun, TheBoxComesBeforeTheArchivesOpenAgainTheLogLineAndTheFixedAccounts)
{
    VmxDelete(AccountArchive.Handle, QStringLiteral("00012"));  // a fixed account the chart lacks
    // Takes a picture of the program's state at the moment the box is presented, then lets the
    // base class record the box and answer it.
    struct AtTheBox : ScriptedMessagePresenter {
        int present() override
        {
            chartOpen = AccountArchive.Handle != 0;
            QFile log(EventLogPath());
            logged = log.open(QIODevice::ReadOnly) && QString::fromUtf8(log.readAll()).contains(QStringLiteral("Effettuata ricostruzione indici"));
            // A handle of its own, since the program's is expected to be closed here; it is closed
            // again before the run goes on.
            ArchiveHandle chart = 0;
            QString indexKey, primaryKey;
            AccountRecord account;
            if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, chart) == 0) {
                fixedBack = VmxGet(chart, 0, ReadMode::Equal, QStringLiteral("00012"), indexKey, primaryKey, account) == 0;
                VmxClose(chart);
            }
            return ScriptedMessagePresenter::present();
        }
        // All start at the value the test rejects, so a box never shown, or a chart that can't be
        // opened, fails the test instead of passing unnoticed.
        bool chartOpen = true, logged = true, fixedBack = true;
    } box;
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_FALSE(box.chartOpen);
    EXPECT_FALSE(box.logged);
    EXPECT_FALSE(box.fixedBack);
    QString indexKey, primaryKey;
    AccountRecord account;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00012"), indexKey, primaryKey, account), 0);
}

TEST_F(WholeRun, RefusedWhileAnotherCopyRuns)
{
    // `ready` brings the child's join status to the parent; `hold` keeps the child alive until the
    // parent closes its end.
    int hold[2], ready[2];
    ASSERT_EQ(pipe(hold), 0);
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    if (other == 0) {
        // Were this end left open in the child, its own read on `hold` would never see the end of
        // the pipe.
        close(hold[1]);
        close(ready[0]);
        // The fork copied the parent's joined state, so the child leaves it and joins anew as a
        // second process.
        program_run_lock::leave();
        const char c = char(program_run_lock::join(DataPath));
        (void)!write(ready[1], &c, 1);
        // Nothing is ever written here: the read returns when the parent closes its end.
        char any;
        (void)!read(hold[0], &any, 1);
        // Ends the child at once, without going on into the parent's half of the test or
        // destroying the fixture's copy.
        _exit(0);
    }
    close(hold[0]);
    // With this end closed, a child that dies before writing makes the read below return 0 instead
    // of blocking.
    close(ready[1]);
    char joined = -1;
    // Waits until the child has joined, so the run below surely meets another copy.
    ASSERT_EQ(read(ready[0], &joined, 1), 1);
    ASSERT_EQ(joined, 0);
    const QStringList before = [] {
        QStringList files = QDir(DataPath).entryList(QDir::Files);
        files.removeAll(QStringLiteral("programma.lck"));
        return files;
    }();

    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(lines.isEmpty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Il programma è in uso su un'altra postazione")));
    EXPECT_NE(AccountArchive.Handle, 0);  // nothing was closed

    close(hold[1]);
    close(ready[0]);
    int status = 0;
    // The child must be gone before the next run, which could otherwise still find it joined and
    // be refused.
    waitpid(other, &status, 0);
    EXPECT_EQ(run(), 0);  // alone again
}

} // namespace
