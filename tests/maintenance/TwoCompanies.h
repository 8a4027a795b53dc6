#pragma once

#include "../company/CompanyListFixture.h"
#include "company/CompanyChoice.h"
#include "company/NewCompany.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/StatusReport.h"

#include <QDir>
#include <QFileInfo>

// A data directory with the chosen company "Corrente" (year 2026) and another, "Altra Società",
// with the years 2025 and 2026, both made as the company creation makes them; every other code
// is free.
class TwoCompanies : public CompanyListFixture {
protected:
    void SetUp() override
    {
        CompanyListFixture::SetUp();
        for (const char* code : {"AB", "AC"})
            putCompany(QLatin1String(code), QString(), 1, 0);
        ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Corrente"), QStringLiteral("2026"))), NewCompanyOutcome::Created);
        ASSERT_EQ(CreateNewCompany(input(QStringLiteral("Altra Società"), QStringLiteral("2025"))), NewCompanyOutcome::Created);
        current = *FindCompanyByName(QStringLiteral("Corrente"), 0);
        other = *FindCompanyByName(QStringLiteral("Altra Società"), 0);
        for (const ArchiveDefinition& archive : YearArchiveSet)
            ASSERT_EQ(CreateArchive(ArchiveFullName(archive, other, QStringLiteral("2026")), archive), 0);
        choose();
        messages.shown.clear();
    }
    void TearDown() override
    {
        CompanyListFixture::TearDown();
        program_run_lock::leave();
    }

    static NewCompanyInput input(const QString& name, const QString& year)
    {
        return {name, QStringLiteral("Via Roma 1"), QStringLiteral("Forlì"), QStringLiteral("01234567890"), year};
    }

    // The company choice of "Corrente", 2026, as the choice window makes it.
    static void choose() { ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Corrente"), QStringLiteral("2026"))); }

    // Closes what the choice opened, before a copy of the program is forked: a child must open
    // every archive it uses itself.
    static void closeChosen()
    {
        for (ArchiveHandle* handle : {&CompanyArchive.Handle, &AccountArchive.Handle, &CounterArchive.Handle,
                                      &YearStatusArchive.Handle}) {
            if (*handle)
                VmxClose(*handle);
        }
    }
    void openAgain()
    {
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        choose();
    }

    static bool exists(const ArchiveDefinition& archive, const QString& code, const QString& year)
    {
        return archive_files::dataExists(ArchiveFullName(archive, code, year));
    }

    // The names in the data folder, apart by blanks; the log of the chosen company and year, where
    // failures are written, left out.
    std::string files() const
    {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        names.removeAll(QFileInfo(EventLogPath()).fileName());
        return names.join(u' ').toStdString();
    }

    QString current;
    QString other;
};
