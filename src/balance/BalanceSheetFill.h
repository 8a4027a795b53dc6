#pragma once

#include "balance/BalanceSheetPrint.h"

namespace sheet {
class SheetModel;
}

// The balance sheet as a two-column sheet, texts in column A and amounts in column B: the heading
// (print date, company, with the full heading its address, town and VAT number, and the period of
// the journal lines), then the assets, the liabilities, the costs and the revenues one below the
// other, each closed by a border, the result where it belongs and "Totale a pareggio".
void FillBalanceSheet(sheet::SheetModel& sheet, const BalanceSheetChoice& choice, const BalanceStatements& statements);
