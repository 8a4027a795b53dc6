#include "documents/RowVat.h"

#include "core/archives/ProgramArchives.h"
#include "core/text/SignPositionText.h"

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

namespace {

const VatCodeRecord* findVatCode(const QString& code)
{
    QString indexKey, primaryKey;
    if (VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, VatCodeArchive.Read) != ArchiveStatus::Ok
        || VatCodeArchive.Read.Code != code)
        return nullptr;
    return &VatCodeArchive.Read;
}

} // namespace

QString VatRateText(const QString& code)
{
    const VatCodeRecord* found = findVatCode(code);
    return SignedNumberText(found ? found->Rate : 0);
}

bool NonDeductibleVatCode(const QString& code)
{
    const VatCodeRecord* found = findVatCode(code);
    return found && found->NonDeductiblePercent > 0;
}
