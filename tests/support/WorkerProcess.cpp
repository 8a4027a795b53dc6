#include "support/WorkerProcess.h"

#include "support/TempDataDir.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads what is there to read from `fd` into `into` (everything, to the end, when `toEnd`).
void drain(int fd, QByteArray& into, bool toEnd)
{
    char buffer[4096];
    for (;;) {
        if (!toEnd) {
            struct pollfd p = {fd, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP)))
                return;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return;
        into.append(buffer, int(n));
    }
}

// A worker that cannot be started ends the test program: a test that went on would signal and
// wait for a process id of -1, which stands for every process it may signal.
[[noreturn]] void cannotStart(const char* what)
{
    std::perror(what);
    std::abort();
}

} // namespace

WorkerProcess StartWorkerProcess(const QString& program, const QList<QByteArray>& arguments)
{
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        cannotStart("pipe for a worker");
    const QByteArray path = QFile::encodeName(toolsDir() + u'/' + program);
    std::vector<char*> args{const_cast<char*>(path.constData())};
    for (const QByteArray& argument : arguments)
        args.push_back(const_cast<char*>(argument.constData()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        cannotStart("fork of a worker");
    if (pid == 0) {
        // A test that dies, stopped workers and all, takes its workers with it.
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent)
            _exit(127);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        execv(path.constData(), args.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    WorkerProcess worker;
    worker.pid = pid;
    worker.out = out[0];
    worker.err = err[0];
    return worker;
}

void ReadWorkerLines(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line, bool toEnd)
{
    drain(worker.err, worker.errors, toEnd);  // a worker never waits on a full pipe of messages
    drain(worker.out, worker.pending, toEnd);
    int end;
    while ((end = worker.pending.indexOf('\n')) >= 0) {
        line(worker.pending.left(end));
        worker.pending.remove(0, end + 1);
    }
}

bool WaitForWorkerStop(WorkerProcess& worker)
{
    int status = 0;
    while (waitpid(worker.pid, &status, WUNTRACED) < 0) {
        if (errno != EINTR)
            return false;
    }
    if (WIFSTOPPED(status))
        return true;
    worker.endStatus = status;
    return false;
}

bool WorkerEnded(WorkerProcess& worker)
{
    if (worker.endStatus >= 0)
        return true;
    int status = 0;
    if (waitpid(worker.pid, &status, WNOHANG) != worker.pid)
        return false;
    worker.endStatus = status;
    return true;
}

int FinishWorkerProcess(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line)
{
    int status = worker.endStatus;
    if (status < 0)
        waitpid(worker.pid, &status, 0);
    ReadWorkerLines(worker, line, true);
    close(worker.out);
    close(worker.err);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string WorkerEndText(const WorkerProcess& worker, int end)
{
    std::string text = "worker " + std::to_string(worker.pid)
        + (end > 128 ? " ended by signal " + std::to_string(end - 128) + " (" + strsignal(end - 128) + ")"
                     : " exited with status " + std::to_string(end));
    if (!worker.errors.isEmpty())
        text += ", saying: " + worker.errors.trimmed().toStdString();
    return text;
}
