/*
 * Looks VAT codes up in the archive and derives a row's VAT, rate text or non-deductible status
 * from the record found. Every look-up goes through FindVatCode and shares one read buffer.
 */
#include "documents/RowVat.h"

#include "core/archives/ProgramArchives.h"
#include "core/text/SignPositionText.h"

const VatCodeRecord* FindVatCode(const QString& code)
{
    QString indexKey, primaryKey;
    if (VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, VatCodeArchive.Read) != ArchiveStatus::Ok
        || VatCodeArchive.Read.Code != code)
        return nullptr;
    // Points into the shared buffer, so the next look-up may overwrite it; copy what must last.
    return &VatCodeArchive.Read;
}

RowVat ProposeRowVat(const QString& code, Money taxable, bool nonDeductibleTaken)
{
    if (code.isEmpty())
        return {};
    const VatCodeRecord* found = FindVatCode(code);
    // Tested before the zero rate, so a rate 0 code with a non-deductible share is refused, not
    // exempt, unless taken.
    if (!found || (found->NonDeductiblePercent > 0 && !nonDeductibleTaken))
        return {RowVat::Refused, {}, {}};
    if (found->Rate == 0)
        return {RowVat::Exempt, {}, found->Description};
    return {RowVat::Amount, VatAmount(taxable, found->Rate), {}};
}

QString VatRateText(const QString& code)
{
    const VatCodeRecord* found = FindVatCode(code);
    return SignedNumberText(found ? found->Rate : 0);
}

bool NonDeductibleVatCode(const QString& code)
{
    const VatCodeRecord* found = FindVatCode(code);
    // RowsOfBooked calls this per candidate code, each time a fresh read.
    return found && found->NonDeductiblePercent > 0;
}
