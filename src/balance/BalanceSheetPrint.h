#pragma once

#include "balance/BalanceRows.h"

#include <QString>

// What the balance-sheet window asks of a run.
struct BalanceSheetChoice {
    bool fromJournal = false;  // the journal lines from `from` to `to`; otherwise the chart's balances
    QString from;              // "dd/mm/yyyy"
    QString to;
    QString printDate;
    bool fullHeading = true;      // address, town and VAT number on every page
    bool numberedSheets = false;  // a sheet number on the company line instead of the page number
    bool sheetWithYear = false;   // the sheet number as year, "/" and number
    int firstSheet = 1;
    bool preview = false;
};

// The rows of both statements from the chosen source; none when a read failed (reported).
std::optional<BalanceStatements> GatherBalance(const BalanceSheetChoice& choice);

// The balance sheet printed through the report print control: the assets, the liabilities, the
// costs and the revenues, each from a page of its own, each side closed by the result where it
// belongs and "Totale a pareggio"; then the preview or the printer.
void PrintBalanceStatements(const BalanceSheetChoice& choice, const BalanceStatements& statements);

// Gathers and prints; nothing is printed when the gathering failed (false).
bool PrintBalanceSheet(const BalanceSheetChoice& choice);
