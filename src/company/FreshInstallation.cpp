#include "company/FreshInstallation.h"

#include "company/CompanyArchivesCreation.h"
#include "company/CompanyListRebuild.h"
#include "core/RunValues.h"
#include "core/archive/ArchiveFiles.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/CreationGuard.h"

#include <QSaveFile>

namespace {

bool companyListExists()
{
    return archive_files::exists(ArchiveFullName(ArchiveDefs::CompanyArchive));
}

} // namespace

void InstallCompaniesOfFreshDataDirectory(const QString& year)
{
    if (companyListExists())
        return;
    CreationGuard guard;
    // Another copy of the program may have installed them while this one waited.
    if (companyListExists())
        return;
    CreateCompanyArchives(QStringLiteral("AB"), year);
    CreateCompanyArchives(QStringLiteral("AC"), year);
    QSaveFile www(DataPath + QStringLiteral("www"));
    if (www.open(QIODevice::WriteOnly)) {
        www.write(QByteArrayLiteral("Azienda di prova\r\n"));
        www.commit();
    }
    RebuildCompanyList();
}
