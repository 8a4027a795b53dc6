// A company creation cut short, by a copy of the program killed at any archive it writes or by a
// failing disk: the choice never offers a company or year whose archives are not all there and
// whole, and the next creation clears what was left and succeeds.
#include "CompanyListFixture.h"
#include "company/CompanyChoice.h"
#include "company/NewCompany.h"
#include "company/WholeCompanyCreation.h"
#include "core/isam/ArchiveFiles.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"

#include <QDir>

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>

namespace {

class CompanyCreationCut : public CompanyListFixture {
protected:
    // The test companies of the rebuilt list have no archives here: they are freed, so that every
    // company named is one these tests created.
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        for (const char* code : {"AB", "AC"})
            putCompany(QLatin1String(code), QString(), 1, 0);
    }

    static NewCompanyInput input(const QString& name)
    {
        return {name, QStringLiteral("Via Roma 1"), QStringLiteral("Milano"), QStringLiteral("01234567890"),
                QStringLiteral("2026")};
    }

    // Every company the choice offers, with every year it offers, has all its archives, and those
    // that start with records hold them all. Returns the codes offered.
    QSet<QString> expectOfferedSetsWhole()
    {
        QSet<QString> offered;
        for (const QString& name : CompanyNamesInIndexOrder()) {
            const std::optional<QString> code = FindCompanyByName(name, 0);
            if (!code)
                continue;
            offered.insert(*code);
            const QStringList years = CompanyYears(*code);
            EXPECT_EQ(years, QStringList{QStringLiteral("2026")}) << name.toStdString();
            for (const QString& year : years) {
                for (const ArchiveDefinition& archive : CompanyArchiveSet)
                    expectOpens(ArchiveFullName(archive, *code, year));
                for (const ArchiveDefinition& archive : YearArchiveSet)
                    expectOpens(ArchiveFullName(archive, *code, year));
                EXPECT_EQ(dumped(year + *code + QStringLiteral("ct")).size(), 1);
                EXPECT_EQ(dumped(year + *code + QStringLiteral("si")).size(), 1);
                EXPECT_EQ(dumped(year + *code + QStringLiteral("pc")).size(), 16);
                EXPECT_EQ(dumped(year + *code + QStringLiteral("pr")).size(), 75);
            }
        }
        return offered;
    }

    static void expectOpens(const QString& name)
    {
        ArchiveHandle handle = 0;
        EXPECT_EQ(VmxOpen(name, 0, 3, handle), 0) << name.toStdString();
        if (handle)
            VmxClose(handle);
    }

    // After a creation that succeeded: nothing is left of a creation cut short, no folder aside
    // and no archive of a code that the list does not name.
    void expectNothingLeftOver(const QSet<QString>& offered)
    {
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("nuova-azienda-*")}, QDir::Dirs).isEmpty());
        EXPECT_EQ(CodesWithArchivesOnDisk(), offered);
    }
};

// The creation passes 45 steps: its note, each archive built aside, each moved into place, the
// commit. A copy killed after any of them leaves nothing the choice offers but whole sets.
TEST_F(CompanyCreationCut, ACopyKilledAtAnyArchiveLeavesNoHalfCompany)
{
    int steps = 0;
    ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Conteggio")), {}, [&] { ++steps; }), NewCompanyOutcome::Created);
    ASSERT_EQ(steps, 45);

    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE(killAt);
        VmxClose(CompanyArchive.Handle);
        const pid_t copy = StartCopy([&] {
            ScriptedMessagePresenter quiet;
            if (VmxOpen(ArchiveFullName(ArchiveDefs::CompanyArchive), 0, 3, CompanyArchive.Handle) != 0)
                return false;
            int step = 0;
            CreateNewCompany(input(QStringLiteral("Uccisa %1").arg(killAt)), {}, [&] {
                if (++step == killAt)
                    raise(SIGKILL);
            });
            return false;
        });
        int status = 0;
        ASSERT_EQ(waitpid(copy, &status, 0), copy);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CompanyArchive), 0, 3, CompanyArchive.Handle), 0);

        // Only a copy killed after its commit made the company; the choice offers whole sets only.
        const QSet<QString> offered = expectOfferedSetsWhole();
        EXPECT_EQ(CompanyNamesInIndexOrder().contains(QStringLiteral("Uccisa %1").arg(killAt)), killAt == steps);

        ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Dopo %1").arg(killAt))), NewCompanyOutcome::Created);
        const QSet<QString> after = expectOfferedSetsWhole();
        expectNothingLeftOver(after);
        EXPECT_EQ(after.size(), offered.size() + 1);
        EXPECT_TRUE(messages.shown.empty());
    }
}

// A full disk or an input/output error at any single write or sync of a creation: the creation
// fails and says so, leaves neither the company nor any of its archives, and the next succeeds.
TEST_F(CompanyCreationCut, AFailingWriteLeavesNoTraceOfTheCompany)
{
    FaultyDisk disk;
    disk.countWrites();
    ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Conteggio"))), NewCompanyOutcome::Created);
    const int writes = disk.writesCounted();
    ASSERT_GT(writes, 45);
    const QSet<QString> before = expectOfferedSetsWhole();

    // Every write would take long; a spread of them meets every kind of step.
    const int stride = std::max(1, writes / 60);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; n += stride) {
            SCOPED_TRACE(QStringLiteral("error %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            messages.shown.clear();
            disk.failWrite(n, code);
            const NewCompanyOutcome outcome = CreateNewCompany(input(QStringLiteral("Disco")));
            disk.failWrite(0, SQLITE_OK);
            ASSERT_EQ(outcome, NewCompanyOutcome::Failed);
            EXPECT_FALSE(messages.shown.empty());
            EXPECT_FALSE(CompanyNamesInIndexOrder().contains(QStringLiteral("Disco")));
            expectNothingLeftOver(expectOfferedSetsWhole());
        }
    }
    messages.shown.clear();
    ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Disco"))), NewCompanyOutcome::Created);
    EXPECT_EQ(expectOfferedSetsWhole().size(), before.size() + 1);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
