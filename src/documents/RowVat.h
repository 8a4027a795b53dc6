#pragma once

#include "core/money/Money.h"
#include "core/records/TableRecords.h"

#include <QString>

// What leaving the VAT code field of a row gives the row's VAT amount.
struct RowVat {
    enum Outcome {
        Amount,   // `vat`: the taxable amount at the code's rate; 0 for an empty code
        Exempt,   // a code of rate 0: no VAT, and the user is shown `wording`, the exemption's
        Refused,  // a code not in the table, or one the window does not take: nothing changes
    };
    Outcome outcome = Amount;
    Money vat;
    QString wording;
    bool operator==(const RowVat&) const = default;
};

// The VAT code `code` exactly, read into the table's read buffer; null when the table lacks it (the
// look-up is not reported).
const VatCodeRecord* FindVatCode(const QString& code);

// The VAT of a row of `taxable` under the code typed, looked up exactly in the VAT code table
// (open for the whole run; the look-up is not reported): VatAmount, half away from zero to the
// cent. Codes with a non-deductible share are refused unless `nonDeductibleTaken` (purchases).
RowVat ProposeRowVat(const QString& code, Money taxable, bool nonDeductibleTaken);

// The rate of a VAT code as the registers keep it, with a sign position (" 22", " 8.5"); a code
// missing from the table has none (" 0").
QString VatRateText(const QString& code);

// Whether a VAT code has a non-deductible share; a code missing from the table has none.
bool NonDeductibleVatCode(const QString& code);
