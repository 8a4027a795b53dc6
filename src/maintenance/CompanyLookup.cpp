/*
 * Finds a company's code by its name, then rereads the current company, because the search may
 * overwrite the read record that other code relies on.
 */
#include "maintenance/CompanyLookup.h"

#include "company/CompanyChoice.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

QString CurrentCompanyCode(const QString& name, int position)
{
    QString code;
    if (position != 0) {
        code = FindCompanyByName(name, position).value_or(QString());
    } else {
        QString indexKey;
        LastArchiveStatus = VmxGet(CompanyArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, CompanyArchive.Read);
        // The name is compared again, so a match that is not identical counts as none.
        if (LastArchiveStatus != ArchiveStatus::Ok || CompanyArchive.Read.Name != name)
            code.clear();
    }
    // From here LastArchiveStatus tells of the reread, no longer of the search.
    ReadCurrentCompanyBack();
    return code;
}

void ReadCurrentCompanyBack()
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, CompanyCode, indexKey, primaryKey, CompanyArchive.Read);
}
