#include "core/isam/UnitOfWork.h"

#include "core/isam/Isam.h"
#include "core/isam/WorkUnit.h"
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

std::vector<Message>& noticesAfterCommit()
{
    static std::vector<Message> notices;
    return notices;
}

void show(const Message& m)
{
    Beep();
    ShowMessage(m.text, m.style, m.title);
}

// The unit's messages, then, when it committed, its notices; the notices of a unit rolled back go.
void showMessagesAfterWork(bool committed)
{
    const std::vector<Message> messages = std::exchange(messagesAfterWork(), {});
    const std::vector<Message> notices = std::exchange(noticesAfterCommit(), {});
    for (const Message& m : messages)
        show(m);
    if (committed) {
        for (const Message& m : notices)
            show(m);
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
    const std::int64_t started = work_unit::startedNow();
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
        // Past the patience the unit that keeps giving way ends as a failure: its report tells
        // that another copy kept it from completing.
        if (status == ArchiveStatus::Locked && !work_unit::outlasted(started)) {
            DropHeldArchiveError();
            messagesAfterWork().clear();
            noticesAfterCommit().clear();
            pauseBeforeRetry(attempt);
            continue;
        }
        showMessagesAfterWork(done && !failed && status == ArchiveStatus::Ok);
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
        show({text, style, title});
        return;
    }
    messagesAfterWork().push_back({text, style, title});
}

void ShowNoticeAfterCommit(const QString& text, int style, const QString& title)
{
    if (!VmxInWork()) {
        show({text, style, title});
        return;
    }
    noticesAfterCommit().push_back({text, style, title});
}
