#include "core/isam/UnitOfWork.h"

#include "core/isam/Isam.h"
#include "core/messages/ShowMessage.h"

#include <random>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

struct Message {
    QString text;
    int style;
    QString title;
};

std::vector<Message>& messagesAfterWork()
{
    static std::vector<Message> messages;
    return messages;
}

void showMessagesAfterWork()
{
    const std::vector<Message> messages = std::exchange(messagesAfterWork(), {});
    for (const Message& m : messages) {
        Beep();
        ShowMessage(m.text, m.style, m.title);
    }
}

// A random pause before a unit that gave way runs again, growing with the attempts, so that two
// copies that stood in each other's way do not meet again at once.
void pauseBeforeRetry(int attempt)
{
    static std::minstd_rand random(std::random_device{}() ^ unsigned(::getpid()));
    const int limitMs = 1 << std::min(attempt, 6);
    const long pauseNs = long(std::uniform_int_distribution<int>(0, limitMs * 1000)(random)) * 1000;
    struct timespec ts = {pauseNs / 1000000000L, pauseNs % 1000000000L};
    nanosleep(&ts, nullptr);
}

} // namespace

bool RunUnitOfWork(const ArchiveCallSite& commitSite, const std::function<bool()>& work)
{
    if (VmxInWork())
        return work() && !HoldsArchiveError();
    for (int attempt = 0;; ++attempt) {
        std::int16_t status = VmxBeginWork();
        if (status != ArchiveStatus::Ok) {
            LastArchiveStatus = status;
            ReportArchiveError(commitSite);
            return false;
        }
        const bool done = work();
        const bool failed = HoldsArchiveError();
        status = done && !failed ? VmxCommitWork() : VmxRollbackWork();
        if (status == ArchiveStatus::Locked) {
            DropHeldArchiveError();
            messagesAfterWork().clear();
            pauseBeforeRetry(attempt);
            continue;
        }
        showMessagesAfterWork();
        if (failed) {
            ShowHeldArchiveError();
            return false;
        }
        LastArchiveStatus = status;
        if (status != ArchiveStatus::Ok)
            ReportArchiveError(commitSite);  // a commit, or a call nobody reported, that failed
        return done && status == ArchiveStatus::Ok;
    }
}

void ShowMessageAfterWork(const QString& text, int style, const QString& title)
{
    if (!VmxInWork()) {
        Beep();
        ShowMessage(text, style, title);
        return;
    }
    messagesAfterWork().push_back({text, style, title});
}
