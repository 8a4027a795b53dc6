// The lock between copies of the program: shared by every running copy, taken alone by a restore.
#include "core/archives/ProgramRunLock.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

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

OtherCopy startOther(const QString& dataPath, bool alone)
{
    int done[2], hold[2];
    EXPECT_EQ(pipe(done), 0);
    EXPECT_EQ(pipe(hold), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(done[0]);
        close(hold[1]);
        const int status = alone ? program_run_lock::takeAlone(dataPath) : program_run_lock::join(dataPath);
        const char c = char(status);
        (void)!write(done[1], &c, 1);
        char any;
        (void)!read(hold[0], &any, 1);
        _exit(0);
    }
    close(done[1]);
    close(hold[0]);
    return {pid, hold[1], done[0]};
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

} // namespace
