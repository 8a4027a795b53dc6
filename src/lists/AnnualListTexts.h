#pragma once

#include "lists/AnnualListRow.h"
#include "lists/VatCodeChoice.h"

#include <QString>
#include <vector>

// The fixed texts of the yearly list window and what it reads when it opens.

struct ListColumn {
    const char* header;
    int widthPixels;
};

// The columns of the customer list and of the supplier list, the last one untitled and unused.
const std::vector<ListColumn>& AnnualListColumns(AnnualListKind kind);

// The text of the window's help page: 45 lines, each ended by CR LF.
const QString& AnnualListHelpText();

// Where the list file of `taxCode` (trimmed) for `year` will be written: the data directory's
// "ElencoClientiFornitori", as the caption of the path label shows it.
QString AnnualListFilePathLabel(const QString& taxCode, const QString& year);

// The codes of the VAT table's rows "0", "01" … "24" in slots 0 to 24; a row without a code, and
// one that cannot be read (reported), leaves its slot empty.
OfferedVatCodes ReadOfferedVatCodes();
