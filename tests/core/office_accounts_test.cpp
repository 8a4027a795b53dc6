// An office whose users each have an account of one group, sharing the data directory (a folder the
// group can write, umask 002): the books one account made are the whole group's to post on, and a
// unit of work another account's copy left half done is rolled back by whichever copy comes next.
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "support/ChosenCompany.h"
#include "support/OfficeAccounts.h"
#include "support/ProgramCopies.h"
#include "support/SamplePosting.h"
#include "support/TempDataDir.h"
#include "support/WorkerCompany.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

class OfficeAccountsBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        // The first account starts on the new data directory: its company's books.
        ASSERT_TRUE(OfficePostingBooks(homes.path()));
    }

    // A copy of the program run by `account` that posts `count` entries, ending itself (SIGKILL)
    // at its write `killAt` when not 0: its wait status.
    int post(uid_t account, int count, int killAt = 0)
    {
        const QByteArray data = QFile::encodeName(dir.path());
        const QString home = homes.path();
        const pid_t copy = StartCopy([&] {
            if (!BecomeAccount(account, home))
                return false;
            WorkerCompany company(data.constData(), killAt);
            if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                               ArchiveDefs::EntryRowArchive}))
                return false;
            for (int posted = 0; posted < count; ++posted) {
                if (PostSampleEntry(FourLineEntry()) == 0) {
                    SayWhatFailed("a posting");
                    return false;
                }
            }
            return true;
        });
        int status = 0;
        return ::waitpid(copy, &status, 0) == copy ? status : -1;
    }

    // The counter "mc" (four for each entry posted) as the first account's copy reads it.
    int linesPosted() const
    {
        const QByteArray data = QFile::encodeName(dir.path());
        const QString home = homes.path();
        const pid_t copy = ::fork();
        if (copy == 0) {
            WorkerCompany company(data.constData(), 0);
            ::_exit(BecomeAccount(FirstAccount, home) && company.open({ArchiveDefs::CounterArchive})
                        ? ChosenCompany::counterValue(QStringLiteral("mc")) & 0xFF
                        : 255);
        }
        int status = 0;
        return ::waitpid(copy, &status, 0) == copy && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static bool endedWell(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

    QStringList journals() const { return QDir(dir.path()).entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden); }

    TempDataDir dir;
    QTemporaryDir homes{TestFolderTemplate()};
};

// Every file the first account's copy made in the data directory is the group's to write, as the
// umask allows; the second account posts on those books.
TEST_F(OfficeAccountsBooks, TheSecondAccountPostsOnTheFirstsBooks)
{
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.path() + name).constData(), &st), 0);
        EXPECT_EQ(st.st_uid, FirstAccount) << name.toStdString();
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name.toStdString();
    }
    EXPECT_TRUE(endedWell(post(SecondAccount, 3)));
    EXPECT_EQ(linesPosted(), 12);
}

// The second account's copy dies inside its posting, leaving a journal: the first account's next
// posting rolls it back and goes on.
TEST_F(OfficeAccountsBooks, AJournalTheSecondAccountLeftIsRolledBackByTheFirst)
{
    for (int step = 1; step < 400 && journals().isEmpty(); ++step) {
        const int status = post(SecondAccount, 1, step);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "at step " << step << ": " << status;
    }
    ASSERT_FALSE(journals().isEmpty()) << "no killed posting left a journal";
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + journals().first()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, SecondAccount);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    EXPECT_TRUE(endedWell(post(FirstAccount, 2)));
    EXPECT_EQ(journals(), QStringList());
    EXPECT_EQ(linesPosted(), 8);
}

} // namespace
