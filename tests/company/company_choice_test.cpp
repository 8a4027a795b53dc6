// Choosing a company and a year: the lists, the archives kept open, the values set, and the
// archives a company gets brought up to date with.
#include "CompanyListFixture.h"
#include "company/WholeCompanyCreation.h"
#include "company/CompanyChoice.h"
#include "core/isam/ArchiveFiles.h"

#include <QDir>
#include <QFile>

namespace {

using CompanyChoice = CompanyListFixture;

void createYearStatus(const QString& code, const QString& year)
{
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, code, year), ArchiveDefs::YearStatusArchive), 0);
}

TEST_F(CompanyChoice, ListsNamesInNameOrder)
{
    putCompany(QStringLiteral("AD"), QStringLiteral("Bianchi"));
    EXPECT_EQ(CompanyNamesInIndexOrder(), QStringList({"Azienda AAAAAAAAA", "Azienda di prova", "Bianchi"}));
}

// Every year whose year status lies on disk and opens, whatever its number: a company is made up
// to 2050 and each new year goes one further.
TEST_F(CompanyChoice, EveryYearOnDiskWithTheCalendarYearPreferred)
{
    for (const char* year : {"2009", "2011", "1989", "2031", "1990", "2030", "2051"})
        createYearStatus(QStringLiteral("AB"), QLatin1String(year));
    // Not a year of AB: another company's year status, a chart without its year status, a records
    // file that does not open, a name that only looks like a year's.
    createYearStatus(QStringLiteral("AC"), QStringLiteral("2032"));
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::AccountArchive, QStringLiteral("AB"), QStringLiteral("2033")),
                            ArchiveDefs::AccountArchive),
              0);
    for (const char* stray : {"2034ABCT.ISD", "20351ABCT.ISD", "2036ABCT.ISD.bak", "x2037ABCT.ISD"}) {
        QFile file(dir.path() + u'/' + QLatin1String(stray));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an archive");
    }
    const QStringList years = CompanyYears(QStringLiteral("AB"));
    EXPECT_EQ(years, QStringList({"1989", "1990", "2009", "2011", "2030", "2031", "2051"}));
    EXPECT_EQ(PreferredYear(years, 2010), QStringLiteral("2051"));
    EXPECT_EQ(PreferredYear(years, 2011), QStringLiteral("2011"));
    EXPECT_EQ(PreferredYear({}, 2011), QString());
    EXPECT_EQ(CompanyYears(QStringLiteral("AC")), QStringList{"2032"});
    EXPECT_TRUE(YearArchivesExist(QStringLiteral("AB"), QStringLiteral("2031")));  // typed by hand
}

TEST_F(CompanyChoice, OpeningSetsTheValuesAndKeepsTheWorkingArchivesOpen)
{
    CreateCompanyArchives(QStringLiteral("AC"), QStringLiteral("2011"));
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda AAAAAAAAA"), QStringLiteral("2011")));
    EXPECT_EQ(CompanyCode, QStringLiteral("AC"));
    EXPECT_EQ(CurrentYear, QStringLiteral("2011"));
    EXPECT_EQ(YearDateMask, QStringLiteral("__/__/2011"));
    EXPECT_EQ(YearStartDate, QStringLiteral("01/01/2011"));
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda AAAAAAAAA"));
    EXPECT_FALSE(ChosenCompanyHasPassword());
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00025"), indexKey, primaryKey,
                     AccountArchive.Read), 0);
    EXPECT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("conto"), indexKey, primaryKey,
                     CounterArchive.Read), 0);
    EXPECT_EQ(VmxGet(YearStatusArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey,
                     YearStatusArchive.Read), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CompanyChoice, MissingCompanyOrYearIsRefusedAndChangesNothing)
{
    CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2011"));
    // A year typed as a path would reach an archive in another folder.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    createYearStatus(QStringLiteral("AB"), QStringLiteral("sub/2011"));
    for (const auto& [name, year] : {std::pair{"Azienda di prova", "2012"}, std::pair{"Nessuna", "2011"},
                                     std::pair{"Azienda di prova", "sub/2011"}}) {
        messages.shown.clear();
        EXPECT_FALSE(OpenChosenCompany(QLatin1String(name), QLatin1String(year)));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Archivi azienda non aperti"));
        EXPECT_EQ(messages.shown[0].style, 48);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        EXPECT_TRUE(CompanyCode.isEmpty());
        EXPECT_EQ(AccountArchive.Handle, 0);
        EXPECT_EQ(CounterArchive.Handle, 0);
    }
}

TEST_F(CompanyChoice, CompletionGivesAnOlderCompanyWhatTheProgramExpects)
{
    CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2011"));
    // An older company: no deferred-VAT account, no deferred-VAT or scheme archive.
    VmxKill(dir.archive(QStringLiteral("ABis")));
    VmxKill(dir.archive(QStringLiteral("ABcx")));
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), QStringLiteral("2011")));
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00025")), 0);

    CompleteChosenCompany();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(archive_files::exists(dir.archive(QStringLiteral("ABis"))));
    EXPECT_TRUE(archive_files::exists(dir.archive(QStringLiteral("ABcx"))));
    EXPECT_EQ(DeferredVatArchive.Handle, 0);
    EXPECT_EQ(CustomBalanceSchemeArchive.Handle, 0);
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00025"), indexKey, primaryKey,
                     AccountArchive.Read), 0);
    const QStringList counters = dumped(QStringLiteral("2011ABpr"));
    EXPECT_TRUE(counters.contains(QStringLiteral("versione | 0 | 6.0.15")));
    EXPECT_TRUE(counters.contains(QStringLiteral("is | 0 | ")));
}

TEST_F(CompanyChoice, LastCompanyIsTheFirstLineOfWww)
{
    EXPECT_FALSE(LastCompanyName());
    QFile www(dir.configPath() + QStringLiteral("www"));
    ASSERT_TRUE(www.open(QIODevice::WriteOnly));
    www.write("Rossi, Bianchi & C. srl\r\naltro\r\n");
    www.close();
    EXPECT_EQ(LastCompanyName(), QStringLiteral("Rossi, Bianchi & C. srl"));
}

} // namespace
