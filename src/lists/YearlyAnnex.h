#pragma once

#include "lists/AnnexLines.h"

#include <QStringList>

#include <array>
#include <vector>

// The codes typed in the annex window: up to three VAT codes whose taxable amounts go to column C,
// and one for column D. An empty field names no code.
struct AnnexRequest {
    AnnualListKind kind = AnnualListKind::Customers;
    std::array<QString, 3> columnC;
    QString columnD;
};

inline const QString SameCodeInColumnsCAndDMessage = QStringLiteral("Lo stesso codice iva non può essere indicato nelle colonne C e D");

// The refusal of codes that would count a row twice in a total (a code for both C and D); empty
// when the codes can be printed.
QString AnnexCodeFault(const AnnexRequest& request);

struct AnnexDocument {
    // False when the register could not be opened or read to its end (reported): the pages are then
    // empty and nothing may be printed.
    bool complete = true;
    std::vector<QStringList> pages;
};

// The annex of the chosen company and year: every customer (supplier) of the year's sales
// (purchase) VAT register whose account has a VAT number, in the order of their codes, thirteen a
// page under the heading, each page closed by the totals carried into it and those so far, the
// supplier annex ended by "Dati relativi import.". A document dated in the year is one whose date
// ends in the year's last two digits. Each row adds its taxable amount to C when its code is one of
// those of column C, to D when it is that of column D, otherwise, when its rate is above 0, its
// taxable amount to A and its VAT to B. Suppliers' invoices are their distinct document numbers,
// "99999999" not counted.
AnnexDocument LayOutYearlyAnnex(const AnnexRequest& request);

// Lays the annex out and sends it straight to the printer in the print font of the settings, one
// line a call, a page at a time. A document that is not complete is not printed: false. True once
// the document was finished and handed to the printer (a printer that failed says so itself).
bool PrintYearlyAnnex(const AnnexRequest& request);
