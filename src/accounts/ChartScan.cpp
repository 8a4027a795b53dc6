#include "accounts/ChartScan.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/StatusReport.h"

namespace {

std::int16_t readOn(int index, const ChartVisit& visit)
{
    QString indexKey, code;
    for (;;) {
        LastArchiveStatus = VmxGet(AccountArchive.Handle, index, ReadMode::Next, QString(), indexKey, code, AccountArchive.Read);
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return LastArchiveStatus;
        if (!visit(code, AccountArchive.Read))
            return ArchiveStatus::Ok;
    }
}

} // namespace

std::int16_t ScanChart(int index, const QString& from, const ChartVisit& visit)
{
    QString indexKey, code;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, index, ReadMode::Equal, from, indexKey, code, AccountArchive.Read);
    if (LastArchiveStatus == ArchiveStatus::Ok && !visit(code, AccountArchive.Read))
        return ArchiveStatus::Ok;
    return readOn(index, visit);
}

std::int16_t ScanChartFromStart(int index, const ChartVisit& visit)
{
    LastArchiveStatus = VmxBOF(AccountArchive.Handle, index);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return LastArchiveStatus;
    return readOn(index, visit);
}
