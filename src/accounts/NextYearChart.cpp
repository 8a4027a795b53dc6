#include "accounts/NextYearChart.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/isam/Isam.h"

bool CopyNewAccountToNextYear(const QString& code, const AccountRecord& account)
{
    const QString nextYear = QString::number(CurrentYear.toInt() + 1).right(4);
    ArchiveHandle chart = 0;
    if (VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, CompanyCode, nextYear), 0, 3, chart) != 0)
        return false;
    AccountRecord found;
    QString indexKey, foundCode;
    bool copied = false;
    // A name already there belongs to an account of that year: the new one stays in this year only.
    if (VmxGet(chart, 1, ReadMode::Equal, account.Name, indexKey, foundCode, found) != 0)
        copied = VmxPut(chart, code, account, WriteMode::Insert) == 0;
    VmxClose(chart);
    return copied;
}
