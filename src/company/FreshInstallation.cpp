#include "company/FreshInstallation.h"

#include "company/CompanyListRebuild.h"
#include "company/WholeCompanyCreation.h"
#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/archives/ArchiveBuiltAside.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/CreationGuard.h"

namespace {

bool companyListExists()
{
    return archive_files::dataExists(ArchiveFullName(ArchiveDefs::CompanyArchive));
}

} // namespace

void InstallCompaniesOfFreshDataDirectory(const QString& year)
{
    CreationGuard guard;
    if (companyListExists())
        return;
    CleanUpInterruptedCreations();
    // Archives of the test companies that survived the loss of the company list are kept.
    const QSet<QString> occupied = CodesWithArchivesOnDisk();
    for (const char* code : {"AB", "AC"}) {
        if (!occupied.contains(QLatin1String(code)) && !CreateCompanyArchives(QLatin1String(code), year))
            return;
    }
    RememberLastCompany(QStringLiteral("Azienda di prova"));
    // The list comes last and whole: the companies it names have their archives in place.
    CreateArchiveBuiltAside(ArchiveFullName(ArchiveDefs::CompanyArchive), ArchiveDefs::CompanyArchive,
                            WriteInitialCompanyList);
}
