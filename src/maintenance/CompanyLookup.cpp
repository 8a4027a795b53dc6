#include "maintenance/CompanyLookup.h"

#include "company/CompanyChoice.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

QString CurrentCompanyCode(const QString& name)
{
    const std::optional<QString> code = FindCompanyByName(name, 1294);
    ReadCurrentCompanyBack();
    return code.value_or(QString());
}

void ReadCurrentCompanyBack()
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(CompanyArchive.Handle, 0, ReadMode::Equal, CompanyCode, indexKey, primaryKey, CompanyArchive.Read);
}
