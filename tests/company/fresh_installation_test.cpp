// A data directory without a company list gets the two test companies, ready to be chosen.
#include "CompanyListFixture.h"
#include "company/FreshInstallation.h"
#include "core/isam/ArchiveFiles.h"
#include "support/ScriptedMessages.h"

#include <QFile>

namespace {

TEST(FreshInstallation, InstallsTheCompanyListTheTestCompaniesAndWww)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    EXPECT_TRUE(messages.shown.empty());

    QStringList list;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("dataz")), list), 0);
    EXPECT_EQ(list.size(), 381);
    EXPECT_EQ(list.at(1), QStringLiteral("AB | Azienda di prova |  |  |  | 1 | 1 | "));
    for (const char* code : {"AB", "AC"}) {
        QStringList chart, counters;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pc").arg(QLatin1String(code))), chart), 0);
        EXPECT_EQ(chart.size(), 17) << code;
        EXPECT_EQ(archive_dump::dump(dir.archive(QStringLiteral("2026%1pr").arg(QLatin1String(code))), counters), 0);
        EXPECT_EQ(counters.size(), 75) << code;
        EXPECT_TRUE(archive_files::exists(dir.archive(QStringLiteral("%1cx").arg(QLatin1String(code))))) << code;
    }
    QFile www(dir.configPath() + QStringLiteral("www"));
    ASSERT_TRUE(www.open(QIODevice::ReadOnly));
    EXPECT_EQ(www.readLine(), QByteArray("Azienda di prova\r\n"));
}

TEST(FreshInstallation, ALostCompanyListDoesNotRemakeTheTestCompaniesArchives)
{
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2026"));
    ArchiveHandle handle = 0;
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("2026ABpc")), 0, 3, handle), 0);
    AccountRecord customer;
    customer.Name = QStringLiteral("ROSSI SPA");
    ASSERT_EQ(VmxPut(handle, QStringLiteral("00051"), customer, WriteMode::Insert), 0);
    VmxClose(handle);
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
    CompanyRecord renamed;
    renamed.Name = QStringLiteral("Rinominata");
    ASSERT_EQ(VmxPut(handle, QStringLiteral("AB"), renamed, WriteMode::Write), 0);
    VmxClose(handle);
    QFile::remove(dir.configPath() + QStringLiteral("www"));

    InstallCompaniesOfFreshDataDirectory(QStringLiteral("2027"));
    QStringList list;
    ASSERT_EQ(archive_dump::dump(dir.archive(QStringLiteral("dataz")), list), 0);
    EXPECT_TRUE(list.at(1).startsWith(QStringLiteral("AB | Rinominata |")));
    EXPECT_FALSE(archive_files::exists(dir.archive(QStringLiteral("2027ABpc"))));
    EXPECT_FALSE(QFile::exists(dir.configPath() + QStringLiteral("www")));
}

} // namespace
