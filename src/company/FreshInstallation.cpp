#include "company/FreshInstallation.h"

#include "company/CompanyArchivesCreation.h"
#include "company/CompanyListRebuild.h"
#include "core/ProgramFiles.h"
#include "core/RunValues.h"
#include "core/archive/ArchiveFiles.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/CreationGuard.h"

#include <QSaveFile>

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
    RebuildCompanyList();
    CreateCompanyArchives(QStringLiteral("AB"), year);
    CreateCompanyArchives(QStringLiteral("AC"), year);
    QSaveFile www(ProgramFilePath(QStringLiteral("www")));
    if (www.open(QIODevice::WriteOnly)) {
        www.write(QByteArrayLiteral("Azienda di prova\r\n"));
        www.commit();
    }
}
