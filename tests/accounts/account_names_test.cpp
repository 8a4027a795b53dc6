// The per-run cache of account names that reports and lists share: one chart read per account
// met, a missing account reported once, the chart's program-wide buffer left as it was.
#include "ChartFixture.h"
#include "accounts/AccountNames.h"
#include "core/archives/ArchiveCatalog.h"

namespace {

class AccountNamesTest : public ChartFixture {
protected:
    void SetUp() override { putAccount(QStringLiteral("00060"), QStringLiteral("Rossi & Figli"), QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("00001")); }

    static constexpr ArchiveCallSite ReadSite = CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, 653);
};

TEST_F(AccountNamesTest, EachAccountIsReadOnceForItsCodeAndName)
{
    AccountNames names(ReadSite);
    EXPECT_EQ(names.find(QStringLiteral("00060")).code, QStringLiteral("00060"));
    EXPECT_EQ(names.name(QStringLiteral("00060")), QStringLiteral("Rossi & Figli"));

    // Renamed behind the cache: the run goes on with the name it read, a new run reads the new one.
    putAccount(QStringLiteral("00060"), QStringLiteral("Rossi Srl"), QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("00001"));
    EXPECT_EQ(names.name(QStringLiteral("00060")), QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(AccountNames().name(QStringLiteral("00060")), QStringLiteral("Rossi Srl"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(AccountNamesTest, AMissingAccountIsBlankAndReportedOnceAtTheSite)
{
    AccountArchive.Read.clear();
    AccountArchive.Read.Name = QStringLiteral("shown by a window");
    AccountNames names(ReadSite);
    for (int i = 0; i < 3; ++i) {
        const AccountNames::Account& missing = names.find(QStringLiteral("09999"));
        EXPECT_TRUE(missing.code.isEmpty());
        EXPECT_TRUE(missing.name.isEmpty());
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral(" 653"))) << messages.shown[0].text.toStdString();
    EXPECT_EQ(LastArchiveStatus, ArchiveStatus::NotFound);
    EXPECT_EQ(names.name(QStringLiteral("00060")), QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(AccountArchive.Read.Name, QStringLiteral("shown by a window"));

    // Without a site nothing is shown.
    AccountNames unreported;
    EXPECT_TRUE(unreported.name(QStringLiteral("09999")).isEmpty());
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
