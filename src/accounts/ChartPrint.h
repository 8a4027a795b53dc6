#pragma once

#include <QString>

// The print of the chart of accounts of the chosen company and year: one line per account with its
// opening balance, progressive debit and credit and balance, in name order or by mastro.
struct ChartPrintChoices {
    bool byMastro = true;     // "Per mastro"; otherwise "Alfabetico"
    bool customers = false;   // "Clienti"
    bool suppliers = false;   // "Fornitori"
    bool preview = false;     // "Anteprima di stampa": the document goes to the preview, not the printer
};

// Writes the whole document into the print preview's print control, then shows the preview or
// sends it to the printer. A scan that ends on a failed read rather than at the end of the chart is
// reported, so that a print cut short is never taken for the whole chart.
void PrintChartOfAccounts(const ChartPrintChoices& choices);

// The line of one account as the print lays it out (exposed for the layout's tests).
QString ChartPrintLine(const QString& level, const QString& name, double opening, double debit, double credit,
                       double balance, bool byMastro);
