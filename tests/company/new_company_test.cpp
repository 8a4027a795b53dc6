// Creating a company: refusals, the choice of its code, the current company left chosen, and two
// copies of the program creating companies at the same moment.
#include "CompanyListFixture.h"
#include "company/WholeCompanyCreation.h"
#include "company/CompanyChoice.h"
#include "company/CompanyCodes.h"
#include "company/NewCompany.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using NewCompany = CompanyListFixture;

// Creates companies through CreateNewCompany and checks the outcome, the messages and the records
// and archives left behind. The fixture's list already has AB and AC in use, so AD is the first
// code a creation can take, and the tests steer the choice by occupying codes in the list or on
// disk. Later tests check the limit on companies and that the chosen company stays open. The last
// one lets eight processes create at once and then reads the shared list for codes taken twice.
NewCompanyInput input(const QString& name, const QString& year = QStringLiteral("2026"))
{
    return {name, QStringLiteral("Via Roma 1"), QStringLiteral("Milano"), QStringLiteral("01234567890"), year};
}

TEST_F(NewCompany, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        const char* year;
        NewCompanyOutcome outcome;
        const char* message;
    };
    // The years probe the edges of the range: 1989 and 2051 are refused, and the next test creates
    // a company in 2050. A null message stands for a refusal that shows no text.
    const Case cases[] = {
        {"Rossi srl", "", NewCompanyOutcome::YearRefused, nullptr},
        {"Rossi srl", "0", NewCompanyOutcome::YearRefused, nullptr},
        {"Rossi srl", "1989", NewCompanyOutcome::YearRefused, nullptr},
        {"Rossi srl", "2051", NewCompanyOutcome::YearRefused, nullptr},
        {"", "2026", NewCompanyOutcome::NameMissing, "La ragione sociale non è stata inserita"},
        {"   ", "2026", NewCompanyOutcome::NameMissing, "La ragione sociale non è stata inserita"},
        {"Azienda di prova", "2026", NewCompanyOutcome::NameTaken, "Archivi già creati"},
    };
    const QStringList before = dumped(QStringLiteral("dataz"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        // Messages and beeps pile up in the presenter, so both are reset to make the counts below
        // belong to one case.
        messages.shown.clear();
        messages.beeps = 0;
        EXPECT_EQ(CreateNewCompany(input(QString::fromUtf8(c.name), QLatin1String(c.year))), c.outcome);
        // Every refusal beeps exactly once, including those for the year, where the beep is the
        // sole sign given.
        EXPECT_EQ(messages.beeps, 1);
        if (c.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.shown[0].style, 48);
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("Errore"));
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
    EXPECT_EQ(dumped(QStringLiteral("dataz")), before);
    // AD is the code a creation would have taken here, so its chart must not exist either.
    EXPECT_FALSE(archive_files::exists(dir.archive(QStringLiteral("2026ADpc"))));
}

TEST_F(NewCompany, TakesTheFirstNeverUsedCodeAndCreatesItsArchives)
{
    // The record has no name and is inactive, but its code counts as used. AD is therefore passed
    // over and the company gets AE, which was never used.
    putCompany(QStringLiteral("AD"), QString(), 1, 0);  // left by a deleted company
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral(" Verdi & C. "), QStringLiteral("2050"))), NewCompanyOutcome::Created);

    const CompanyRecord created = company(QStringLiteral("AE"));
    EXPECT_EQ(created.Name, QStringLiteral(" Verdi & C. "));  // stored as typed
    EXPECT_EQ(created.Address, QStringLiteral("Via Roma 1"));
    EXPECT_EQ(created.Town, QStringLiteral("Milano"));
    EXPECT_EQ(created.VatNumber, QStringLiteral("01234567890"));
    EXPECT_EQ(created.CodeUsed, 1);
    EXPECT_EQ(created.Active, 1);
    EXPECT_TRUE(created.Password.isEmpty());
    EXPECT_EQ(dumped(QStringLiteral("2050AEpc")).size(), 16);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NewCompany, ACodeWhoseArchivesAreStillOnDiskIsNotGivenOut)
{
    // A free code of the list whose files survived (a rebuilt or restored list): its records stay.
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::FixedAssetArchive, QStringLiteral("AD"), QString()),
                            ArchiveDefs::FixedAssetArchive), 0);
    // The surviving archive of AE belongs to 2019 while the new company is for 2026: a code is
    // occupied by an archive of whatever year, not just of the year being created.
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, QStringLiteral("AE"), QStringLiteral("2019")),
                            ArchiveDefs::YearStatusArchive), 0);
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::FixedAssetArchive, QStringLiteral("AD"), QString()), 0, 3, h), 0);
    FixedAssetRecord asset;
    asset.Description = QStringLiteral("Furgone");
    ASSERT_EQ(VmxPut(h, QStringLiteral("00001"), asset, WriteMode::Insert), 0);
    VmxClose(h);

    // AD is held by an archive without a year in its name and AE by one with a year. AF has
    // neither, which makes it the first code to give out.
    const QSet<QString> occupied = CodesWithArchivesOnDisk();
    EXPECT_TRUE(occupied.contains("AD") && occupied.contains("AE") && !occupied.contains("AF"));
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral("Neri sas"))), NewCompanyOutcome::Created);
    EXPECT_EQ(company(QStringLiteral("AF")).Name, QStringLiteral("Neri sas"));
    // The van entered above is still the one record of AD's archive, so the creation did not
    // overwrite it.
    EXPECT_EQ(dumped(QStringLiteral("ADba")).size(), 1);
}

// The codes on disk are those of the data directory held for the run: a folder swapped in at its
// name, holding another code's archives, is not read.
TEST_F(NewCompany, TheCodesOnDiskAreReadFromTheFolderHeld)
{
    const QString archive = ArchiveFullName(ArchiveDefs::FixedAssetArchive, QStringLiteral("AD"), QString());
    ASSERT_EQ(CreateArchive(archive, ArchiveDefs::FixedAssetArchive), 0);
    // cleanPath drops a trailing slash. Without that, adding "-spostata" to "/x/data/" would name
    // something inside the folder instead of a folder beside it.
    const QString data = QDir::cleanPath(DataPath);
    // The descriptor is opened before the rename. It refers to the folder itself and not to its
    // name, so it still leads to the original after the folder has moved.
    own_files::holdDataFolder(::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), DataPath);
    ASSERT_TRUE(QDir().rename(data, data + "-spostata"));
    ASSERT_TRUE(QDir().mkdir(data));
    const QString planted = QFileInfo(archive).fileName().replace(QStringLiteral("AD"), QStringLiteral("AG"));
    // An empty file is enough, because the codes are taken from file names. The temporary QFile
    // creates it and closes it at the end of the statement.
    ASSERT_TRUE(QFile(data + u'/' + planted + archive_files::DataExt).open(QIODevice::WriteOnly));

    const QSet<QString> occupied = CodesWithArchivesOnDisk();
    // The hold is released and the folders are put back before the results are judged, so the rest
    // of the test and its teardown find the data directory at its usual name.
    own_files::holdDataFolder(-1, QString());
    ASSERT_TRUE(QDir(data).removeRecursively());
    ASSERT_TRUE(QDir().rename(data + "-spostata", data));
    EXPECT_TRUE(occupied.contains(QStringLiteral("AD")));
    EXPECT_FALSE(occupied.contains(QStringLiteral("AG")));
}

TEST_F(NewCompany, ReusesAFreedCodeOnlyWhenNoOtherIsLeft)
{
    // mid(2) skips AB and AC, so the other 378 codes are all marked as used and freed. With no
    // unused code left, the first freed one, AD, is taken again.
    for (const QString& code : CompanyCodes().mid(2))
        putCompany(code, QString(), 1, 0);
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral("Bianchi spa"))), NewCompanyOutcome::Created);
    EXPECT_EQ(company(QStringLiteral("AD")).Name, QStringLiteral("Bianchi spa"));
}

TEST_F(NewCompany, AtMostOneHundredCompanies)
{
    const QStringList codes = CompanyCodes();
    // Indexes 2 to 98 add 97 companies to the two already there, 99 in all. The next creation
    // makes the hundredth and the one after it must be refused.
    for (int i = 2; i < 99; ++i)
        putCompany(codes.at(i), QStringLiteral("Ditta %1").arg(i));
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral("Centesima"))), NewCompanyOutcome::Created);

    const QStringList before = dumped(QStringLiteral("dataz"));
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral("Centunesima"))), NewCompanyOutcome::TooManyCompanies);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Non si possono aprire più di 100 aziende"));
    EXPECT_EQ(messages.shown[0].title, QString());
    EXPECT_EQ(dumped(QStringLiteral("dataz")), before);
}

TEST_F(NewCompany, TheCurrentCompanyStaysChosen)
{
    // AB is in the list, but opening it for 2026 needs its archives, which are made here first.
    CreateCompanyArchives(QStringLiteral("AB"), QStringLiteral("2026"));
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), QStringLiteral("2026")));

    // The new company differs from the chosen one in both code and year, so a leftover of either
    // would show in the checks below.
    EXPECT_EQ(CreateNewCompany(input(QStringLiteral("Rossi srl"), QStringLiteral("2025"))), NewCompanyOutcome::Created);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(CompanyCode, QStringLiteral("AB"));
    EXPECT_EQ(CurrentYear, QStringLiteral("2026"));
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Azienda di prova"));
    ASSERT_NE(AccountArchive.Handle, 0);
    ASSERT_NE(CounterArchive.Handle, 0);
    ASSERT_NE(YearStatusArchive.Handle, 0);
    // The reopened archives are the current company's, not the new one's.
    AccountRecord account;
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00001"), indexKey, primaryKey, account), 0);
    // Without a code and year the name is built from the current ones, so this confirms that they
    // still lead to AB in 2026.
    EXPECT_EQ(ArchiveFullName(ArchiveDefs::AccountArchive), dir.archive(QStringLiteral("2026ABpc")));
    EXPECT_EQ(company(QStringLiteral("AD")).Name, QStringLiteral("Rossi srl"));
}

// Every child process creates one company at the same moment; each must get a code of its own.
TEST_F(NewCompany, CopiesCreatingAtOnceTakeDifferentCodes)
{
    // The archive is an SQLite database, and an open SQLite connection must not be carried across
    // a fork. The parent closes its handle here, each child opens its own, and the parent reopens
    // the list at the end.
    VmxClose(CompanyArchive.Handle);
    constexpr int Copies = 8;
    // The pipe is the starting gate. No byte is ever written to it: the children block in read
    // until the last writing end is closed.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < Copies; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            ::close(start[1]);
            char go = 0;
            // End of file arrives once no process holds a writing end, which is why each child
            // closes its inherited copy before waiting. A child that kept it would block itself
            // and the others.
            if (read(start[0], &go, 1) != 0)  // wait until the parent lets every child go at once
                _exit(2);
            ScriptedMessagePresenter quiet;
            if (VmxOpen(ArchiveFullName(ArchiveDefs::CompanyArchive), 0, 3, CompanyArchive.Handle) != 0)
                _exit(3);
            const NewCompanyOutcome outcome = CreateNewCompany(input(QStringLiteral("Copia %1").arg(i)));
            // _exit ends the child without running the exit handlers and test reporting inherited
            // from the parent. The codes tell failures apart: 2 for the gate, 3 for opening the
            // list, 1 for the creation.
            _exit(outcome == NewCompanyOutcome::Created && quiet.shown.empty() ? 0 : 1);
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);  // end of file wakes every child
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CompanyArchive), 0, 3, CompanyArchive.Handle), 0);
    QSet<QString> names;
    // The eight creations must fill the eight codes after AB and AC without a gap, indexes 2 to 9,
    // in whatever order the processes got there.
    for (const QString& code : CompanyCodes().mid(2, Copies)) {
        const CompanyRecord record = company(code);
        EXPECT_TRUE(record.Name.startsWith(QStringLiteral("Copia "))) << code.toStdString();
        names.insert(record.Name);
        EXPECT_EQ(dumped(QStringLiteral("2026") + code + QStringLiteral("pc")).size(), 16) << code.toStdString();
    }
    // Eight distinct names mean that no copy overwrote the record of another.
    EXPECT_EQ(names.size(), Copies);
    // Index 10 is the first code past the eight; a name there would mean that a copy took a second
    // code or skipped one.
    EXPECT_TRUE(company(CompanyCodes().at(2 + Copies)).Name.isEmpty());
}

} // namespace
