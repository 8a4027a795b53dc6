// A data directory without a company list gets the two test companies, ready to be chosen.
#include "CompanyListFixture.h"
#include "company/FreshInstallation.h"
#include "company/WholeCompanyCreation.h"
#include "core/isam/ArchiveFiles.h"
#include "shell/Startup.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/ScriptedMessages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <sys/wait.h>

namespace {

// Runs the installation of a fresh data directory and inspects the files it leaves. The first
// three tests call the installer directly: on an empty directory, on one that lost its company
// list, and on one whose list is in place. The last goes through the program's start, kills it at
// a spread of disk writes and lets a second start finish. The presence of the list archive, dataz,
// is what tells an installed directory from one still to be installed, so it has to be the last
// thing to appear.
TEST(FreshInstallation, InstallsTheCompanyListTheTestCompaniesAndWww)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    EXPECT_TRUE(messages.shown.empty());

    QStringList list;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("dataz")), list), 0);
    // The dump opens with a line that is not a record, so the count is 380 codes + 1 and AB stands
    // at index 1. In the same way the 16 accounts give 17 lines and the 75 counters 76.
    EXPECT_EQ(list.size(), 381);
    EXPECT_EQ(list.at(1), QStringLiteral("AB | Azienda di prova |  |  |  | 1 | 1 | "));
    for (const char* code : {"AB", "AC"}) {
        QStringList chart, counters;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pc").arg(QLatin1String(code))), chart), 0);
        EXPECT_EQ(chart.size(), 17) << code;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pr").arg(QLatin1String(code))), counters), 0);
        EXPECT_EQ(counters.size(), 76) << code;
        EXPECT_TRUE(archive_files::exists(dir.archive(QStringLiteral("%1cx").arg(QLatin1String(code))))) << code;
    }
    QFile www(dir.configPath() + QStringLiteral("www"));
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(www.readLine(), QByteArray("Azienda di prova\r\n"));
}

// With dataz gone the directory looks fresh again, but the archives of AB still hold a user's
// work. The installer has to bring the list back without building those archives anew.
TEST(FreshInstallation, ALostCompanyListDoesNotRemakeTheTestCompaniesArchives)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("2026ABpc")), 0, 3, handle), 0);
    // This record is the marker: a chart made again from scratch would hold the sixteen fixed
    // accounts and not this customer.
    AccountRecord customer;
    customer.Name = QStringLiteral("ROSSI SPA");
    ASSERT_EQ(VmxPut(handle, QStringLiteral("00051"), customer, WriteMode::Insert), 0);
    VmxClose(handle);
    // Removes the list alone; the archives of both companies stay on disk.
    ASSERT_EQ(VmxKill(dir.archive(QStringLiteral("dataz"))), 0);

    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    QStringList chart;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026ABpc")), chart), 0);
    EXPECT_EQ(chart.size(), 1 + 17);  // the sixteen fixed accounts and the customer
}

TEST(FreshInstallation, LeavesAnExistingCompanyListAlone)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, handle), 0);
    // Renaming AB makes an untouched list recognisable, since a rebuilt one would say "Azienda di
    // prova" again.
    CompanyRecord renamed;
    renamed.Name = QStringLiteral("Rinominata");
    ASSERT_EQ(VmxPut(handle, QStringLiteral("AB"), renamed, WriteMode::Write), 0);
    VmxClose(handle);
    // The www file is removed so that a second installation would betray itself by writing it
    // again.
    QFile::remove(dir.configPath() + QStringLiteral("www"));

    // Another year is passed on purpose: archives made by this call would be named 2027..., and
    // could not be confused with those of the first installation.
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2027"));
    QStringList list;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("dataz")), list), 0);
    EXPECT_TRUE(list.at(1).startsWith(QStringLiteral("AB | Rinominata |")));
    EXPECT_FALSE(archive_files::exists(dir.archive(QStringLiteral("2027ABpc"))));
    EXPECT_FALSE(QFile::exists(dir.configPath() + QStringLiteral("www")));
}

// The company list and both test companies, each with every archive whole, the global archives,
// and nothing aside.
void expectInstalledWhole(const TempDataDir& dir)
{
    // Reads the list before anything else: if it cannot be dumped, the assertion leaves this
    // function and the archive checks are skipped.
    QStringList list;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("dataz")), list), 0);
    EXPECT_EQ(list.size(), 381);
    for (const char* global : {"civa", "param", "parnot", "cpag", "nn", "wwcx"})
        EXPECT_TRUE(archive_files::dataExists(dir.archive(QLatin1String(global)))) << global;
    for (const char* code : {"AB", "AC"}) {
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            EXPECT_TRUE(archive_files::dataExists(ArchiveFullName(archive, QLatin1String(code), QStringLiteral("2026"))));
        for (const ArchiveDefinition& archive : YearArchiveSet)
            EXPECT_TRUE(archive_files::dataExists(ArchiveFullName(archive, QLatin1String(code), QStringLiteral("2026"))));
        QStringList chart, counters;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pc").arg(QLatin1String(code))), chart), 0);
        EXPECT_EQ(chart.size(), 17) << code;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pr").arg(QLatin1String(code))), counters), 0);
        EXPECT_EQ(counters.size(), 76) << code;
    }
}

// A first start killed at any point of the installation leaves the next start to finish it: the
// company list appears only once both test companies are whole, and nothing is left aside.
TEST(FreshInstallation, AFirstStartCutShortIsFinishedByTheNext)
{
    // The start reaches the installer through this hook, and takes its date from the next call.
    // March 2026 matches the year 2026 that expectInstalledWhole looks for in the archive names.
    startup::SetCompanyInstaller(InstallCompaniesOfFreshDataDirectory);
    startup::SetStartDate(QDate(2026, 3, 1));
    FaultyDisk disk;
    int writes = 0;
    {
        // A complete installation in a directory of its own gives the number of writes, so that
        // the kills below can be spread over the whole run.
        TempDataDir counting;
        ScriptedMessagePresenter messages;
        disk.countWrites();
        startup::InstallGlobalArchives();
        writes = disk.writesCounted();
    }
    // More than 100 writes also keeps the step of the loop, writes / 25, at 4 or above; a step of
    // zero would never end. With 120 writes the step is 4 and n takes 1, 5, 9 up to 117, which
    // makes 30 rounds.
    ASSERT_GT(writes, 100);
    for (int n = 1; n <= writes; n += writes / 25) {
        SCOPED_TRACE(QStringLiteral("killed at write %1 of %2").arg(n).arg(writes).toStdString());
        // Each round needs an empty directory, or it would start from what the round before had
        // finished.
        TempDataDir dir;
        ScriptedMessagePresenter messages;
        const pid_t first = StartCopy([&] {
            // The kill is armed inside the copy, so the parent's own installation below runs
            // through to its end.
            disk.killAt(n);
            startup::InstallGlobalArchives();
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(first, &status, 0), first);
        // Ending by a signal proves that the copy was cut short; one that outlived write n would
        // return and end normally.
        ASSERT_TRUE(WIFSIGNALED(status));
        // This check comes before the second start, which could complete a half-made installation
        // and hide it. A missing list is a valid outcome here, a list beside incomplete companies
        // is not.
        if (archive_files::dataExists(dir.archive(QStringLiteral("dataz"))))
            expectInstalledWhole(dir);

        startup::InstallGlobalArchives();
        expectInstalledWhole(dir);
        EXPECT_EQ(CodesWithArchivesOnDisk(), (QSet<QString>{QStringLiteral("AB"), QStringLiteral("AC")}));
        // Both name patterns are looked for among files and folders alike, so neither a leftover
        // folder nor a leftover file escapes the check.
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("nuova-azienda-*"), QStringLiteral("installazione*")},
                                                             QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_TRUE(aside.isEmpty()) << aside.join(u' ').toStdString();
        EXPECT_TRUE(messages.shown.empty());
    }
    // The hook outlives this test, so it is cleared for whatever runs next in the same process.
    startup::SetCompanyInstaller(nullptr);
}

} // namespace
