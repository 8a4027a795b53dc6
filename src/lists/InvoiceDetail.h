#pragma once

#include "core/records/VatRecords.h"
#include "lists/AnnualListRow.h"

#include <QStringList>

// The documents behind a name of the yearly list, one fixed-pitch line per VAT register line, under
// the headings below.
inline const QString CustomerDetailHeading = QStringLiteral("N.fatt.  Data fatt.  Cod.IVA        Imponibile   Importo IVA  ");
inline const QString SupplierDetailHeading =
    QStringLiteral("Prot.   Data reg.  N.fatt.  Data fatt.  Cod.IVA        Imponibile   Importo IVA  ");

// Number, date, VAT code, taxable amount and VAT of a sales line; protocol and registration date
// first for a purchase line. Numbers lose their leading zeros in a field of six (blank when the text
// is no number), amounts are grouped with two decimals at the right of fourteen places.
QString CustomerDetailLine(const SalesVatRecord& line);
QString SupplierDetailLine(const PurchaseVatRecord& line);

struct InvoiceDetail {
    bool readFailed = false;  // reported; the lines are then empty
    QStringList lines;
};

// Every line of the chosen year's sales register (purchase register) bearing `accountCode`, in the
// order of the document numbers (protocols); for a supplier, then the lines of the next year's
// purchase register, when that year exists, dated in the chosen year. An empty code (a row typed
// by hand) has no detail. A register that cannot be read whole is reported and gives no lines.
InvoiceDetail ReadInvoiceDetail(AnnualListKind kind, const QString& accountCode);
