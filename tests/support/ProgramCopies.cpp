#include "support/ProgramCopies.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int RunInCopies(int copies, const std::function<bool(int copy)>& work)
{
    std::vector<pid_t> children;
    int failed = 0;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t pid = StartCopy([&] { return work(copy); });
        if (pid < 0)
            ++failed;
        else
            children.push_back(pid);
    }
    for (pid_t pid : children) {
        if (!CopyEndedWell(pid))
            ++failed;
    }
    return failed;
}

pid_t StartCopy(const std::function<bool()>& work)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(work() ? 0 : 1);
    return pid;
}

bool CopyEndedWell(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

CopyEnd CopyEndWithin(pid_t pid, int seconds)
{
    // The child's own descriptor becomes readable when it ends: waited on, with the deadline.
    const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
    bool ended = fd < 0;  // without one (an old system) the wait below is unbounded
    if (fd >= 0) {
        pollfd child = {fd, POLLIN, 0};
        int polled = 0;
        while ((polled = ::poll(&child, 1, seconds * 1000)) < 0 && errno == EINTR) {
        }
        ended = polled > 0;
        ::close(fd);
    }
    if (!ended)
        ::kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return CopyEnd::Failed;
    if (!ended)
        return CopyEnd::Hung;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? CopyEnd::Well : CopyEnd::Failed;
}
