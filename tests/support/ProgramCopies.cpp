#include "support/ProgramCopies.h"

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

int RunInCopies(int copies, const std::function<bool(int copy)>& work)
{
    std::vector<pid_t> children;
    int failed = 0;
    for (int copy = 0; copy < copies; ++copy) {
        const pid_t pid = fork();
        if (pid == 0)
            _exit(work(copy) ? 0 : 1);
        if (pid < 0)
            ++failed;
        else
            children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failed;
    }
    return failed;
}
