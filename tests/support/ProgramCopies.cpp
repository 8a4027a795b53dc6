#include "support/ProgramCopies.h"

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
