/*
 * Drives worker processes through kills and restarts. The random run polls the output pipes of the
 * living copies, hands on their lines, reaps those that ended, then kills one and starts it again
 * under its old number, once the lines it printed have been passed on. The stepwise run has one
 * worker at a time and compares the dumps after its end with those taken before the first step.
 */
#include "support/KilledCopies.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Copy {
    WorkerProcess process;
    int number = 0;
};

} // namespace

KilledCopiesRun RunCopiesKilledAtRandom(int copies, int kills, std::mt19937& random, const std::function<WorkerProcess(int copy)>& start,
                                        const std::function<void(int copy, const QByteArray& text)>& line)
{
    KilledCopiesRun run;
    std::vector<Copy> running;
    for (int copy = 0; copy < copies; ++copy)
        running.push_back({start(copy), copy});
    const auto reader = [&line](int copy) { return [&line, copy](const QByteArray& text) { line(copy, text); }; };
    while (!running.empty()) {
        std::vector<struct pollfd> outs;
        for (const Copy& c : running)
            outs.push_back({c.process.out, POLLIN, 0});
        // The wait of 0 to 12 milliseconds makes the moment of the kill vary; output from a copy
        // ends it early.
        poll(outs.data(), nfds_t(outs.size()), std::uniform_int_distribution<int>(0, 12)(random));
        for (Copy& c : running)
            ReadWorkerLines(c.process, reader(c.number), false);
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (waitpid(it->process.pid, &status, WNOHANG) != it->process.pid) {
                ++it;
                continue;
            }
            // Read once more after the end: the copy may have printed between the read above and
            // its exit, and the pipe is closed next.
            ReadWorkerLines(it->process, reader(it->number), true);
            close(it->process.out);
            close(it->process.err);
            const bool through = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!through)
                run.failed.push_back(WorkerEndText(it->process, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)));
            // A copy that failed is not started again even with kills left; it is dropped and the
            // others go on.
            if (through && run.kills < kills) {
                it->process = start(it->number);
                ++it;
            } else {
                it = running.erase(it);
            }
        }
        // With the kills all made, the loop goes on reading and reaping until no copy is left.
        if (run.kills == kills || running.empty())
            continue;
        Copy& victim = running[std::size_t(std::uniform_int_distribution<int>(0, int(running.size()) - 1)(random))];
        ::kill(victim.process.pid, SIGKILL);
        const int end = FinishWorkerProcess(victim.process, reader(victim.number));
        ++run.kills;
        // The copy may have got through just before the signal, so 0 is accepted beside 128 + 9 =
        // 137; the kill counts either way.
        if (end != 0 && end != 128 + SIGKILL)
            run.failed.push_back(WorkerEndText(victim.process, end));
        victim.process = start(victim.number);
    }
    return run;
}

int KillAtEachWriteUntilThrough(const std::function<WorkerProcess(int step)>& start, const std::function<QStringList()>& dumps)
{
    const QStringList before = dumps();
    int rolledBack = 0;
    for (int step = 1; step < 1000; ++step) {
        WorkerProcess worker = start(step);
        const int end = FinishWorkerProcess(worker, [](const QByteArray&) {});
        // With steps 1 to 7 killed and the dumps unchanged, and step 8 through, the result is 7.
        if (end == 0 || dumps() != before) {
            EXPECT_TRUE(end == 0 || end == 128 + SIGKILL) << "at step " << step;
            return rolledBack;
        }
        if (end != 128 + SIGKILL) {
            ADD_FAILURE() << "at step " << step << ": " << WorkerEndText(worker, end);
            return rolledBack;
        }
        ++rolledBack;
    }
    ADD_FAILURE() << "never through";
    return rolledBack;
}
