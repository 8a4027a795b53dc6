#include "documents/RowVat.h"

#include "core/archives/ProgramArchives.h"

RowVat ProposeRowVat(const QString& code, Money taxable, bool nonDeductibleTaken)
{
    if (code.isEmpty())
        return {};
    QString indexKey, primaryKey;
    const VatCodeRecord& found = VatCodeArchive.Read;
    if (VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, VatCodeArchive.Read) != ArchiveStatus::Ok
        || found.Code != code || (found.NonDeductiblePercent > 0 && !nonDeductibleTaken))
        return {RowVat::Refused, {}, {}};
    if (found.Rate == 0)
        return {RowVat::Exempt, {}, found.Description};
    return {RowVat::Amount, VatAmount(taxable, found.Rate), {}};
}
