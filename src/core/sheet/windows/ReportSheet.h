#pragma once

#include <functional>

namespace sheet {
class SheetModel;
}

// How a report fills the spreadsheet. Every report with sheet output goes through RunSheetReport,
// which keeps the protocol in one place:
//  1. a spreadsheet window already open is closed, after its own close question;
//  2. with ReportsToExternalSpreadsheet 1 the new window is made hidden (HideSpreadsheetForExport);
//  3. the report fills the sheet of a newly opened window "Foglio1";
//  4. the columns fit the filled area, and list reports put the cursor on the first cell;
//  5. with ReportsToExternalSpreadsheet 1 the sheet goes to the external spreadsheet program
//     (ExportReportSheetToExcel), and the window shows only when that fails.
// A user who keeps the open sheet (No to the close question) gets no report: that sheet stays as
// it was, and the result is false.
struct SheetReport {
    std::function<void(sheet::SheetModel&)> fill;
    bool cursorOnFirstCell = true;
    // The columns fitted, from the first: 0 those up to the last filled one (a column without a
    // text keeps its width either way).
    int fittedColumns = 0;
};
bool RunSheetReport(const SheetReport& report);

// Opens the spreadsheet window (when it isn't open) minimised and hidden, so that a report can
// fill a sheet the user does not see.
void HideSpreadsheetForExport();

// Writes the spreadsheet window's sheet to the data directory's "Temp/Foglio1.xlsx" (through a
// temporary file renamed into place, so the external program never reads half a workbook),
// starts the external spreadsheet program on it and closes the window. When the write or the
// start fails, the window shows instead, with the report in it, and nothing is said. True when
// the external program was started.
bool ExportReportSheetToExcel();
