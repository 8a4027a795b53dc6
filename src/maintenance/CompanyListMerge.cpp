#include "maintenance/CompanyListMerge.h"

#include "company/CompanyCodes.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/Isam.h"
#include "core/records/CompanyRecord.h"

#include <QMap>

#include <algorithm>

namespace {

template <std::size_t N>
bool hasPrefix(const std::array<ArchiveDefinition, N>& set, const QString& prefix)
{
    return std::any_of(set.begin(), set.end(),
                       [&](const ArchiveDefinition& a) { return prefix.compare(QLatin1String(a.Prefix), Qt::CaseInsensitive) == 0; });
}

std::int16_t readList(const QString& name, QMap<QString, CompanyRecord>& entries)
{
    ArchiveHandle handle = 0;
    std::int16_t status = VmxOpen(name, 0, 3, handle);
    if (status != ArchiveStatus::Ok)
        return status;
    CompanyRecord record;
    status = VmxScan(handle, 0, QString(), record, [&](const QString& code) {
        entries.insert(code, record);
        return true;
    });
    VmxClose(handle);
    return status == ArchiveStatus::NotFound ? ArchiveStatus::Ok : status;
}

} // namespace

QSet<QString> CompaniesOfArchiveFiles(const QStringList& files)
{
    QSet<QString> companies;
    for (const QString& file : files) {
        const QString base = file.left(file.lastIndexOf(u'.')).toUpper();
        // A company's own archive is its code and a prefix; a year's, the year before them.
        const bool own = base.size() == 4 && hasPrefix(CompanyArchiveSet, base.mid(2));
        const bool year = base.size() == 8 && std::all_of(base.begin(), base.begin() + 4, [](QChar c) { return c.isDigit(); })
            && hasPrefix(YearArchiveSet, base.mid(6));
        const QString code = own ? base.left(2) : year ? base.mid(4, 2) : QString();
        if (IsCompanyCode(code))
            companies.insert(code);
    }
    return companies;
}

std::int16_t KeepOtherCompanies(const QString& restored, const QString& local, const QSet<QString>& companies)
{
    if (!archive_files::dataExists(local))
        return ArchiveStatus::Ok;
    QMap<QString, CompanyRecord> kept, backedUp;
    std::int16_t status = readList(local, kept);
    if (status == ArchiveStatus::Ok)
        status = readList(restored, backedUp);
    if (status != ArchiveStatus::Ok)
        return status;
    for (auto it = backedUp.cbegin(); it != backedUp.cend(); ++it)
        if (companies.contains(it.key()))
            kept.insert(it.key(), it.value());

    ArchiveHandle handle = 0;
    status = VmxOpen(restored, 0, 3, handle);
    if (status != ArchiveStatus::Ok)
        return status;
    // One unit: the list is rewritten whole or stays as the backup holds it.
    status = VmxBeginWork();
    if (status == ArchiveStatus::Ok) {
        for (auto it = backedUp.cbegin(); status == ArchiveStatus::Ok && it != backedUp.cend(); ++it)
            if (!kept.contains(it.key()))
                status = VmxDelete(handle, it.key());
        for (auto it = kept.cbegin(); status == ArchiveStatus::Ok && it != kept.cend(); ++it)
            status = VmxPut(handle, it.key(), it.value(), WriteMode::Write);
        if (status == ArchiveStatus::Ok)
            status = VmxCommitWork();
        else
            VmxRollbackWork();
    }
    VmxClose(handle);
    return status;
}
