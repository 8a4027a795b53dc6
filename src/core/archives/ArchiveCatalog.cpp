#include "core/archives/ArchiveCatalog.h"

#include "core/RunValues.h"
#include "core/isam/Isam.h"

QString ArchiveFullName(const QString& prefix, ArchiveScope scope, const QString& companyCode, const QString& year)
{
    switch (scope) {
    case ArchiveScope::Global: return DataPath + prefix;
    case ArchiveScope::Company: return DataPath + companyCode + prefix;
    case ArchiveScope::CompanyYear: return DataPath + year + companyCode + prefix;
    }
    return {};
}

QString ArchiveFullName(const ArchiveDefinition& archive, const QString& companyCode, const QString& year)
{
    return ArchiveFullName(QString::fromLatin1(archive.Prefix), archive.Scope, companyCode, year);
}

QString ArchiveFullName(const ArchiveDefinition& archive)
{
    return ArchiveFullName(archive, CompanyCode, CurrentYear);
}

std::int16_t CreateArchive(const QString& fullName, const ArchiveDefinition& archive)
{
    return VmxCreate(fullName, archive.KeyLength, 0, 0, 0, QString::fromLatin1(archive.Spec));
}
