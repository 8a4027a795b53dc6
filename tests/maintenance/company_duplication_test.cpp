// The duplication of the chosen company: a new company holding copies of its own archives and of
// the chosen year's, appearing whole or not at all.
#include "TwoCompanies.h"
#include "company/CompanyCodes.h"
#include "company/WholeCompanyCreation.h"
#include "maintenance/CompanyDuplication.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>

namespace {

class CompanyDuplication : public TwoCompanies {
protected:
    void SetUp() override
    {
        TwoCompanies::SetUp();
        CompanyRecord withPassword = company(current);
        withPassword.Password = QStringLiteral("$argon2id$segreta");
        ASSERT_EQ(VmxPut(CompanyArchive.Handle, current, withPassword, WriteMode::Replace), 0);
        ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("00101"), QStringLiteral("s"), QStringLiteral("00001"),
                                              QStringLiteral("00010"), 10, 120.5, 3));
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 7));
        // Made on first use, and not used yet.
        ASSERT_EQ(VmxKill(ArchiveFullName(ArchiveDefs::WithholdingTaxArchive)), 0);
        ASSERT_EQ(VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, current, indexKey, primaryKey, CompanyArchive.Read), 0);
        companies = dumped(QStringLiteral("dataz"));
        before = files();
    }

    // Nothing of a duplication that did not happen: the company list and the data folder as before.
    void expectAsBefore()
    {
        EXPECT_EQ(dumped(QStringLiteral("dataz")), companies);
        EXPECT_EQ(files(), before);
        EXPECT_EQ(CodesWithArchivesOnDisk(), (QSet<QString>{current, other}));
    }

    QString indexKey, primaryKey;
    QStringList companies;
    std::string before;
};

TEST_F(CompanyDuplication, TheCopyHoldsTheCompanyAndItsYearWithThePassword)
{
    ASSERT_EQ(DuplicateChosenCompany(QStringLiteral("Società Forlì")), NewCompanyOutcome::Created);
    EXPECT_TRUE(messages.shown.empty());
    // The chosen company goes on as it was.
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Corrente"));
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("mc")), 7);

    const QString copy = *FindCompanyByName(QStringLiteral("Società Forlì"), 0);
    EXPECT_EQ(copy, QStringLiteral("AF"));  // the first code never used
    const CompanyRecord record = company(copy);
    EXPECT_TRUE(record.Address.isEmpty() && record.Town.isEmpty() && record.VatNumber.isEmpty());
    EXPECT_EQ(record.CodeUsed, 1);
    EXPECT_EQ(record.Active, 1);
    EXPECT_EQ(record.Password, QStringLiteral("$argon2id$segreta"));

    EXPECT_EQ(CompanyYears(copy), QStringList{QStringLiteral("2026")});
    const auto sameRecords = [&](const ArchiveDefinition& archive, const QString& year) {
        const QString from = ArchiveFullName(archive, current, year).mid(DataPath.size());
        const QString to = ArchiveFullName(archive, copy, year).mid(DataPath.size());
        EXPECT_EQ(dumped(to), dumped(from)) << archive.Prefix;
    };
    for (const ArchiveDefinition& archive : YearArchiveSet) {
        if (archive.Number == ArchiveDefs::WithholdingTaxArchive.Number)  // never made
            EXPECT_FALSE(exists(archive, copy, QStringLiteral("2026")));
        else
            sameRecords(archive, QStringLiteral("2026"));
    }
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        sameRecords(archive, QString());
    EXPECT_NE(dumped(QStringLiteral("2026") + copy + QStringLiteral("pc")).filter(QStringLiteral("00101")).size(), 0);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuova-azienda-*")}, QDir::Dirs).isEmpty());
}

TEST_F(CompanyDuplication, RefusalsWriteNothing)
{
    struct Case {
        QString name;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("Altra Società"), QStringLiteral("Archivi già creati con la stessa descrizione")},
        {QStringLiteral("   "), QStringLiteral("Non è stata inserita la descrizione")},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        EXPECT_NE(DuplicateChosenCompany(c.name), NewCompanyOutcome::Created);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, c.message);
        expectAsBefore();
    }
}

// 99 named companies take one more copy; with 100 the copy is refused and nothing is written.
TEST_F(CompanyDuplication, AHundredCompaniesAreTheMost)
{
    int named = 2;
    for (const QString& code : CompanyCodes()) {
        if (named == 99)
            break;
        if (code != current && code != other) {
            putCompany(code, QStringLiteral("Azienda ") + code, 1, 1);
            ++named;
        }
    }
    ASSERT_EQ(VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, current, indexKey, primaryKey, CompanyArchive.Read), 0);
    ASSERT_EQ(DuplicateChosenCompany(QStringLiteral("La centesima")), NewCompanyOutcome::Created);
    companies = dumped(QStringLiteral("dataz"));
    before = files();
    EXPECT_EQ(DuplicateChosenCompany(QStringLiteral("Una di troppo")), NewCompanyOutcome::TooManyCompanies);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Non si possono aprire più di 100 aziende"));
    EXPECT_EQ(dumped(QStringLiteral("dataz")), companies);
    EXPECT_EQ(files(), before);
}

// A full disk or an input/output error at a write of the duplication: it says it was not made and
// leaves the company list and the data folder as they were.
TEST_F(CompanyDuplication, AFailingWriteLeavesNoCompanyAndNoFile)
{
    FaultyDisk disk;
    disk.countWrites();
    ASSERT_EQ(DuplicateChosenCompany(QStringLiteral("Conteggio")), NewCompanyOutcome::Created);
    const int writes = disk.writesCounted();
    ASSERT_GT(writes, 20);
    // Back to the directory before that duplication.
    CompanyRecord freed;
    freed.CodeUsed = 0;
    const QString counted = *FindCompanyByName(QStringLiteral("Conteggio"), 0);
    for (const ArchiveDefinition& archive : YearArchiveSet)
        VmxKill(ArchiveFullName(archive, counted, QStringLiteral("2026")));
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        VmxKill(ArchiveFullName(archive, counted, QString()));
    ASSERT_EQ(VmxPut(CompanyArchive.Handle, counted, freed, WriteMode::Replace), 0);
    ASSERT_EQ(VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, current, indexKey, primaryKey, CompanyArchive.Read), 0);
    companies = dumped(QStringLiteral("dataz"));
    ASSERT_EQ(files(), before);

    const int stride = std::max(1, writes / 25);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; n += stride) {
            SCOPED_TRACE(QStringLiteral("error %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            messages.shown.clear();
            disk.failWrite(n, code);
            const NewCompanyOutcome outcome = DuplicateChosenCompany(QStringLiteral("Disco"));
            disk.failWrite(0, SQLITE_OK);
            ASSERT_EQ(outcome, NewCompanyOutcome::Failed);
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.shown.back().text, QStringLiteral("La duplicazione non è stata effettuata"));
            EXPECT_EQ(messages.shown.back().style, 48);
            expectAsBefore();
            EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Corrente"));
        }
    }
}

// A copy of the program killed after any step of the duplication (its note, each archive copied
// aside, each moved into place, the record): the company list is as before unless the record was
// written, and what was left is cleared by the next creation (or start).
TEST_F(CompanyDuplication, ACopyKilledMidwayLeavesTheListAndTheFolderAsBefore)
{
    int steps = 0;
    const auto killedAt = [&](int killAt) {
        const pid_t copy = StartCopy([&] {
            ScriptedMessagePresenter quiet;
            if (VmxOpen(DataPath + QStringLiteral("dataz"), 0, 3, CompanyArchive.Handle) != 0
                || !OpenChosenCompany(QStringLiteral("Corrente"), QStringLiteral("2026")))
                return false;
            int step = 0;
            DuplicateChosenCompany(QStringLiteral("Uccisa"), [&] {
                if (++step == killAt)
                    raise(SIGKILL);
            });
            return true;
        });
        int status = 0;
        EXPECT_EQ(waitpid(copy, &status, 0), copy);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    };
    // Counted in this process: note, archives copied and moved (the one never made left out), commit.
    ASSERT_EQ(DuplicateChosenCompany(QStringLiteral("Conteggio"), [&] { ++steps; }), NewCompanyOutcome::Created);
    ASSERT_EQ(steps, 1 + 20 + 20 + 1);
    const QString counted = *FindCompanyByName(QStringLiteral("Conteggio"), 0);
    companies = dumped(QStringLiteral("dataz"));
    before = files();
    closeChosen();

    for (int killAt = 1; killAt < steps; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_TRUE(killedAt(killAt));
        openAgain();
        EXPECT_EQ(dumped(QStringLiteral("dataz")), companies);
        CleanUpInterruptedCreations();
        EXPECT_EQ(files(), before);
        closeChosen();
    }
    ASSERT_TRUE(killedAt(steps));
    openAgain();
    EXPECT_TRUE(CompanyNamesInIndexOrder().contains(QStringLiteral("Uccisa")));
    CleanUpInterruptedCreations();
    EXPECT_EQ(CodesWithArchivesOnDisk().size(), 4);
    EXPECT_NE(counted, *FindCompanyByName(QStringLiteral("Uccisa"), 0));
}

} // namespace
