// The deletion of a year of another company: exactly that year's archives, and with the company's
// last year its own archives and its entry in the company list; never while another copy of the
// program has the company chosen.
#include "TwoCompanies.h"
#include "maintenance/YearDeletion.h"

#include <unistd.h>
#include <sys/wait.h>

namespace {

class YearDeletion : public TwoCompanies {};

TEST_F(YearDeletion, AYearOfSeveralGoesAloneAndTheCompanyStays)
{
    const CompanyRecord before = company(other);
    ASSERT_EQ(DeleteCompanyYear(QStringLiteral("Altra Società"), other, QStringLiteral("2025")), YearDeletionOutcome::Deleted);

    for (const ArchiveDefinition& archive : YearArchiveSet) {
        EXPECT_FALSE(exists(archive, other, QStringLiteral("2025"))) << archive.Prefix;
        EXPECT_TRUE(exists(archive, other, QStringLiteral("2026"))) << archive.Prefix;
        EXPECT_TRUE(exists(archive, current, QStringLiteral("2026"))) << archive.Prefix;
    }
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        EXPECT_TRUE(exists(archive, other, QString())) << archive.Prefix;
    EXPECT_EQ(company(other).Name, before.Name);
    EXPECT_EQ(company(other).Town, before.Town);
    EXPECT_EQ(CompanyYears(other), QStringList{QStringLiteral("2026")});
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Corrente"));
    EXPECT_TRUE(messages.shown.empty());
}

// A company whose years lie on both sides of the year deleted, whatever their numbers: only that
// year goes; its own archives, its entry and its other year stay whole, and every list shows it.
TEST_F(YearDeletion, AYearBesideLaterOnesGoesAloneWhateverTheirNumbers)
{
    const struct {
        const char* made;     // the year the company is created for
        const char* further;  // a year made beside it
        const char* deleted;
    } cases[] = {
        {"2030", "2031", "2030"},
        {"2030", "2031", "2031"},
        {"2050", "2051", "2050"},
    };
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Futura %1 %2").arg(QLatin1String(c.made), QLatin1String(c.deleted));
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(CreateNewCompany(input(name, QLatin1String(c.made))), NewCompanyOutcome::Created);
        const QString code = *FindCompanyByName(name, 0);
        for (const ArchiveDefinition& archive : YearArchiveSet)
            ASSERT_EQ(CreateArchive(ArchiveFullName(archive, code, QLatin1String(c.further)), archive), 0);
        const QString kept = QLatin1String(c.deleted) == QLatin1String(c.made) ? QLatin1String(c.further) : QLatin1String(c.made);
        ASSERT_EQ(CompanyYears(code), (QStringList{QLatin1String(c.made), QLatin1String(c.further)}));
        const CompanyRecord before = company(code);
        QStringList companyArchives;
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            companyArchives << dumped(code + QLatin1String(archive.Prefix));

        ASSERT_EQ(DeleteCompanyYear(name, code, QLatin1String(c.deleted)), YearDeletionOutcome::Deleted);
        EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Corrente"));

        for (const ArchiveDefinition& archive : YearArchiveSet) {
            EXPECT_FALSE(exists(archive, code, QLatin1String(c.deleted))) << archive.Prefix;
            EXPECT_TRUE(exists(archive, code, kept)) << archive.Prefix;
        }
        QStringList companyArchivesAfter;
        for (const ArchiveDefinition& archive : CompanyArchiveSet)
            companyArchivesAfter << dumped(code + QLatin1String(archive.Prefix));
        EXPECT_EQ(companyArchivesAfter, companyArchives);
        const CompanyRecord after = company(code);
        EXPECT_EQ(after.Name, before.Name);
        EXPECT_EQ(after.Town, before.Town);
        EXPECT_EQ(after.Active, before.Active);
        EXPECT_TRUE(CompanyNamesInIndexOrder().contains(name));
        EXPECT_EQ(CompanyYears(code), QStringList{kept});
        EXPECT_TRUE(messages.shown.empty());
    }
}

// The last year is the last one on disk when the deletion runs, whatever was listed before: the
// company's own archives "ax", "ce" and "ba" go with it and its entry is freed, password included.
TEST_F(YearDeletion, TheLastYearTakesTheCompanysArchivesAndFreesItsEntry)
{
    CompanyRecord withPassword = company(other);
    withPassword.Password = QStringLiteral("$argon2id$segreta");
    ASSERT_EQ(VmxPut(CompanyArchive.Handle, other, withPassword, WriteMode::Replace), 0);
    // Listed with two years; the other was erased since (by another copy).
    for (const ArchiveDefinition& archive : YearArchiveSet)
        ASSERT_EQ(VmxKill(ArchiveFullName(archive, other, QStringLiteral("2026"))), 0);

    ASSERT_EQ(DeleteCompanyYear(QStringLiteral("Altra Società"), other, QStringLiteral("2025")), YearDeletionOutcome::Deleted);

    for (const ArchiveDefinition* gone : {&ArchiveDefs::AutoEntryTemplateArchive, &ArchiveDefs::ReservedCeArchive,
                                          &ArchiveDefs::FixedAssetArchive})
        EXPECT_FALSE(exists(*gone, other, QString())) << gone->Prefix;
    for (const ArchiveDefinition* kept : {&ArchiveDefs::DeferredVatArchive, &ArchiveDefs::CustomBalanceSchemeArchive,
                                          &ArchiveDefs::EntryDefaultsArchive})
        EXPECT_TRUE(exists(*kept, other, QString())) << kept->Prefix;
    const CompanyRecord freed = company(other);
    EXPECT_TRUE(freed.Name.isEmpty() && freed.Address.isEmpty() && freed.Town.isEmpty() && freed.VatNumber.isEmpty());
    EXPECT_TRUE(freed.Password.isEmpty());
    EXPECT_EQ(freed.CodeUsed, 1);
    EXPECT_EQ(freed.Active, 0);
    EXPECT_FALSE(CompanyNamesInIndexOrder().contains(QStringLiteral("Altra Società")));
    EXPECT_EQ(CompanyArchive.Read.Name, QStringLiteral("Corrente"));
    EXPECT_TRUE(messages.shown.empty());
}

// Another copy of the program, started as a child that keeps what it took until told to end.
struct OtherCopy {
    pid_t pid = -1;
    int hold = -1;
    int told = -1;

    // The child runs `take` and says its result as one byte.
    explicit OtherCopy(const std::function<int()>& take)
    {
        int done[2], wait[2];
        EXPECT_EQ(pipe(done), 0);
        EXPECT_EQ(pipe(wait), 0);
        pid = fork();
        if (pid == 0) {
            close(done[0]);
            close(wait[1]);
            const char c = char(take());
            (void)!write(done[1], &c, 1);
            char any;
            (void)!read(wait[0], &any, 1);
            _exit(0);
        }
        close(done[1]);
        close(wait[0]);
        hold = wait[1];
        told = done[0];
    }
    int result()
    {
        char c = -1;
        EXPECT_EQ(read(told, &c, 1), 1);
        return c;
    }
    ~OtherCopy()
    {
        close(hold);
        int status = 0;
        waitpid(pid, &status, 0);
        close(told);
    }
};

TEST_F(YearDeletion, NothingIsErasedWhileAnotherCopyHasTheCompanyChosen)
{
    const QString data = dir.path();
    const QString code = other;
    {
        OtherCopy choosing([&] { return int(program_run_lock::holdCompany(data, code)); });
        ASSERT_EQ(choosing.result(), 0);
        EXPECT_EQ(DeleteCompanyYear(QStringLiteral("Altra Società"), other, QStringLiteral("2025")),
                  YearDeletionOutcome::NotHeldAlone);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("L'azienda è in uso su un'altra postazione"));
        EXPECT_EQ(messages.shown[0].style, 48);
        for (const ArchiveDefinition& archive : YearArchiveSet)
            EXPECT_TRUE(exists(archive, other, QStringLiteral("2025"))) << archive.Prefix;
    }
    // While a deletion holds it no copy chooses it; once the choosing copy ended, it goes.
    ASSERT_EQ(program_run_lock::takeCompanyAlone(data, code), 0);
    {
        OtherCopy choosing([&] { return int(program_run_lock::holdCompany(data, code)); });
        EXPECT_EQ(choosing.result(), 3);
    }
    program_run_lock::releaseCompany(code);
    EXPECT_EQ(DeleteCompanyYear(QStringLiteral("Altra Società"), other, QStringLiteral("2025")), YearDeletionOutcome::Deleted);
    EXPECT_FALSE(exists(ArchiveDefs::YearStatusArchive, other, QStringLiteral("2025")));
    // The chosen company's own byte is this copy's to keep.
    const QString mine = current;
    OtherCopy deleting([&] { return int(program_run_lock::takeCompanyAlone(data, mine)); });
    EXPECT_EQ(deleting.result(), 3);
}

} // namespace
