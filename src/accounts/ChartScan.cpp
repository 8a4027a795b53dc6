/*
 * Runs a scan over the open chart with the archive's shared read record as buffer, leaving the
 * closing status in LastArchiveStatus as well.
 */
#include "accounts/ChartScan.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

std::int16_t ScanChart(int index, const QString& from, const ChartVisit& visit, std::span<const int> members)
{
    LastArchiveStatus = VmxScan(AccountArchive.Handle, index, from, AccountArchive.Read,
                                [&](const QString& code) { return visit(code, AccountArchive.Read); }, members);
    return LastArchiveStatus;
}
