#pragma once

#include "lists/AnnualListRow.h"

namespace sheet {
class SheetModel;
}

// A yearly list as the sheet shows it: the column headers in row 1 (the last one empty), then a row
// for each list row, the name with single ampersands and every other cell as the list holds it,
// written as text (an amount " 1250" keeps its blank).
void FillAnnualListSheet(AnnualListKind kind, const AnnualList& rows, sheet::SheetModel& sheet);

// "Copia nel foglio elettr." of either list page: a new sheet of the spreadsheet window, or the
// external spreadsheet program when the settings send reports there. False when the user kept the
// sheet already open, which is then left as it was.
bool CopyAnnualListToSheet(AnnualListKind kind, const AnnualList& rows);
