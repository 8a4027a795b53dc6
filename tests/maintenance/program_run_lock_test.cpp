// The lock between copies of the program: shared by every running copy, taken alone by a restore.
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveStatus.h"
#include "support/OfficeAccounts.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs `step` in another copy of the program, which says what it got as its exit status; with
// `stay`, that copy keeps running (holding what it took) until its pipe is closed.
struct OtherCopy {
    pid_t pid = -1;
    int hold = -1;
    int told = -1;
};

OtherCopy startOther(const std::function<int()>& step)
{
    int done[2], hold[2];
    EXPECT_EQ(pipe(done), 0);
    EXPECT_EQ(pipe(hold), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(done[0]);
        close(hold[1]);
        const char c = char(step());
        (void)!write(done[1], &c, 1);
        char any;
        (void)!read(hold[0], &any, 1);
        _exit(0);
    }
    close(done[1]);
    close(hold[0]);
    return {pid, hold[1], done[0]};
}

OtherCopy startOther(const QString& dataPath, bool alone)
{
    return startOther([=] { return int(alone ? program_run_lock::takeAlone(dataPath) : program_run_lock::join(dataPath)); });
}

int statusOf(OtherCopy& other)
{
    char c = -1;
    EXPECT_EQ(read(other.told, &c, 1), 1);
    return c;
}

void end(OtherCopy& other)
{
    close(other.hold);
    int status = 0;
    waitpid(other.pid, &status, 0);
    close(other.told);
}

TEST(ProgramRunLock, ARestoreRunsOnlyAloneAndNoCopyStartsMeanwhile)
{
    TempDataDir dir;
    ASSERT_EQ(program_run_lock::join(dir.path()), 0);

    OtherCopy running = startOther(dir.path(), false);
    ASSERT_EQ(statusOf(running), 0);  // copies share the lock
    EXPECT_EQ(program_run_lock::takeAlone(dir.path()), 3);  // not while another copy runs
    end(running);

    ASSERT_EQ(program_run_lock::takeAlone(dir.path()), 0);
    OtherCopy starting = startOther(dir.path(), false);
    EXPECT_EQ(statusOf(starting), 3);  // a copy starting during the restore ends
    end(starting);

    program_run_lock::share();
    OtherCopy after = startOther(dir.path(), true);
    EXPECT_EQ(statusOf(after), 3);  // and this copy still counts as running
    end(after);
    program_run_lock::leave();
    EXPECT_FALSE(program_run_lock::held());
}

// The second account's copy runs, a company chosen, on a lock file only the first account may write
// (one an earlier version made, or a stricter umask): it holds the lock all the same, so that the
// first account's restore, or the erasing of that company, waits until it ends.
TEST(ProgramRunLock, ACopyThatMayOnlyReadTheLockFileKeepsARestoreOut)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
    TempDataDir dir;
    QTemporaryDir homes(TestFolderTemplate());
    ASSERT_TRUE(ShareWithOffice(dir.path()));
    ASSERT_TRUE(ShareWithOffice(homes.path()));
    const QString file = program_run_lock::filePath(dir.path());
    for (const mode_t mode : {mode_t(0664), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        QFile::remove(file);
        ASSERT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            return program_run_lock::join(dir.path()) == ArchiveStatus::Ok && ::chmod(QFile::encodeName(file).constData(), mode) == 0;
        }));
        OtherCopy running = startOther([&] {
            if (!BecomeAccount(SecondAccount, homes.path()))
                return -1;
            const std::int16_t joined = program_run_lock::join(dir.path());
            return int(joined != ArchiveStatus::Ok ? joined : program_run_lock::holdCompany(dir.path(), QStringLiteral("AB")));
        });
        ASSERT_EQ(statusOf(running), 0);
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] {
            return program_run_lock::takeAlone(dir.path()) == ArchiveStatus::Locked
                && program_run_lock::takeCompanyAlone(dir.path(), QStringLiteral("AB")) == ArchiveStatus::Locked;
        }));
        end(running);
        EXPECT_TRUE(RunAsAccount(FirstAccount, homes.path(), [&] { return program_run_lock::takeAlone(dir.path()) == ArchiveStatus::Ok; }));
    }
}

} // namespace
