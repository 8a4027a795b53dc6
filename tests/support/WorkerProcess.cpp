#include "support/WorkerProcess.h"

#include "support/TempDataDir.h"

#include <QFile>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

WorkerProcess StartWorkerProcess(const QString& program, const QList<QByteArray>& arguments)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const QByteArray path = QFile::encodeName(toolsDir() + u'/' + program);
    std::vector<char*> args{const_cast<char*>(path.constData())};
    for (const QByteArray& argument : arguments)
        args.push_back(const_cast<char*>(argument.constData()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execv(path.constData(), args.data());
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0], {}};
}

void ReadWorkerLines(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line, bool toEnd)
{
    char buffer[4096];
    for (;;) {
        if (!toEnd) {
            struct pollfd p = {worker.out, POLLIN, 0};
            if (poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP)))
                return;
        }
        const ssize_t n = read(worker.out, buffer, sizeof buffer);
        if (n <= 0)
            return;
        worker.pending.append(buffer, int(n));
        int end;
        while ((end = worker.pending.indexOf('\n')) >= 0) {
            line(worker.pending.left(end));
            worker.pending.remove(0, end + 1);
        }
    }
}

int FinishWorkerProcess(WorkerProcess& worker, const std::function<void(const QByteArray&)>& line)
{
    int status = 0;
    waitpid(worker.pid, &status, 0);
    ReadWorkerLines(worker, line, true);
    close(worker.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
