// An office whose users each have an account of one group, sharing the data directory (a folder the
// group can write, umask 002): the books one account made are the whole group's to post on, and a
// unit of work another account's copy left half done is rolled back by whichever copy comes next.
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "support/ChosenCompany.h"
#include "support/OfficeAccounts.h"
#include "support/TempDataDir.h"
#include "support/WorkerProcess.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace {

class OfficeAccountsBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanBecomeAccounts())
            GTEST_SKIP() << "needs the system administrator, to become the office's accounts";
        home = QFileInfo(dir.path()).path();
        ASSERT_TRUE(ShareWithOffice(dir.path()));
        // The first account starts on the new data directory: its company's books.
        ASSERT_TRUE(RunAsAccount(FirstAccount, home, [] {
            ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"),
                                 {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                  ArchiveDefs::EntryRowArchive}};
            return ChosenCompany::putPostingChart();
        }));
    }

    // The posting worker as `account`: `count` entries, killed at its write `killAt` when not 0.
    WorkerProcess post(uid_t account, int count, int killAt = 0)
    {
        QList<QByteArray> arguments{QFile::encodeName(dir.path()), QByteArray::number(account), QByteArray::number(count)};
        if (killAt > 0)
            arguments.push_back(QByteArray::number(killAt));
        const QString at = home;
        return StartWorkerProcess(QStringLiteral("posting-worker"), arguments, [account, at] { return BecomeAccount(account, at); });
    }

    QStringList journals() const { return QDir(dir.path()).entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden); }

    TempDataDir dir;
    QString home;
};

// Every file the first account's copy made in the data directory is the group's to write, as the
// umask allows; the second account posts on those books.
TEST_F(OfficeAccountsBooks, TheSecondAccountPostsOnTheFirstsBooks)
{
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
        struct stat st = {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.path() + name).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u) << name.toStdString() << " uid " << st.st_uid;
    }
    WorkerProcess second = post(SecondAccount, 3);
    int entries = 0;
    const int end = FinishWorkerProcess(second, [&entries](const QByteArray&) { ++entries; });
    EXPECT_EQ(end, 0) << WorkerEndText(second, end);
    EXPECT_EQ(entries, 3);
}

// The second account's copy dies inside its posting, leaving a journal: the first account's next
// posting rolls it back and goes on.
TEST_F(OfficeAccountsBooks, AJournalTheSecondAccountLeftIsRolledBackByTheFirst)
{
    for (int step = 1; step < 400 && journals().isEmpty(); ++step) {
        WorkerProcess second = post(SecondAccount, 1, step);
        const int end = FinishWorkerProcess(second, [](const QByteArray&) {});
        ASSERT_EQ(end, 128 + SIGKILL) << "at step " << step << ": " << WorkerEndText(second, end);
    }
    ASSERT_FALSE(journals().isEmpty()) << "no killed posting left a journal";
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.path() + journals().first()).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, SecondAccount);
    EXPECT_EQ(st.st_mode & 0777, 0664u);
    WorkerProcess first = post(FirstAccount, 2);
    int entries = 0;
    const int end = FinishWorkerProcess(first, [&entries](const QByteArray&) { ++entries; });
    EXPECT_EQ(end, 0) << WorkerEndText(first, end);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(journals(), QStringList());
}

} // namespace
