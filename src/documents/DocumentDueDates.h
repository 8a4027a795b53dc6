#pragma once

#include <QString>

// The due dates a document wrote into its customer's schedules, by direct remittance ("sd") or by
// bank receipt ("st"): those of the customer, the document reference and the document date.
struct DocumentDueDates {
    QString customerCode;
    QString reference;     // RegisterAndNumber
    QString documentDate;  // "yyyymmdd"
};

// Whether a collection has settled one of them already.
bool HasSettledDueDates(const DocumentDueDates& dueDates);

// Deletes those still open, in both schedules, and keeps the settled ones: they record money
// already collected. Deletions are reported at `remittanceDelete` and `bankReceiptDelete`; false
// at the first that failed.
bool RemoveOpenDueDates(const DocumentDueDates& dueDates, int remittanceDelete, int bankReceiptDelete);

// The same in the supplier schedule "sf", for a supplier's document (its code in `customerCode`,
// its reference the six-digit document number); deletions reported at `supplierDelete`.
bool HasSettledSupplierDueDates(const DocumentDueDates& dueDates);
bool RemoveOpenSupplierDueDates(const DocumentDueDates& dueDates, int supplierDelete);
