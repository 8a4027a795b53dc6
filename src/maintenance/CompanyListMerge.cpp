/*
 * Works out which companies a set of archive files belongs to, and merges a restored company list
 * with the local one. Both lists are read whole into memory, keyed by code, and the result is
 * settled there; only then is the restored list reopened and brought in line by deletes and
 * writes.
 */
#include "maintenance/CompanyListMerge.h"

#include "company/CompanyCodes.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/Isam.h"
#include "core/records/CompanyRecord.h"

#include <QMap>

namespace {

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
    // A full scan ends in NotFound, which becomes Ok here, so an empty list is no failure.
    return status == ArchiveStatus::NotFound ? ArchiveStatus::Ok : status;
}

} // namespace

QSet<QString> CompaniesOfArchiveFiles(const QStringList& files)
{
    QSet<QString> companies;
    for (const QString& file : files) {
        // A name without a dot is taken whole, because lastIndexOf then gives -1 and left(-1)
        // returns the entire string.
        const CatalogueName named = CatalogueArchiveNamed(file.left(file.lastIndexOf(u'.')));
        if (named.archive && IsCompanyCode(named.companyCode))
            companies.insert(named.companyCode);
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
    // With A and B in the local list, B and C in the restored one and only C in `companies`, the
    // result is the local A and B and the restored C. A chosen company that the restored list
    // lacks keeps its local entry.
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
