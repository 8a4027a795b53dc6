#pragma once

#include "lists/AnnualListRow.h"

namespace sheet {
class SheetModel;
}

// The columns whose widths fit a copied list, either list's and those after it alike.
constexpr int AnnualListSheetColumns = 13;

// A yearly list as the sheet shows it: the column headers in row 1 (the last one empty), then a row
// for each list row, the name with single ampersands and every other cell as the list holds it,
// written as text (an amount " 1250" keeps its blank).
void FillAnnualListSheet(AnnualListKind kind, const AnnualList& rows, sheet::SheetModel& sheet);
