#pragma once

#include <QString>

#include <optional>

namespace sheet {

class SheetModel;

// The file name the spreadsheet's "Excel" button gives a sheet: the name box's text without the
// blanks around it, "_" for every blank inside, and ".xlsx". Nothing when the name would reach
// outside its folder or carries what no file name should: "/", "\", ".." or a control character.
std::optional<QString> NamedExportFileName(const QString& nameBoxText);

// Starts the external spreadsheet program on a workbook: the one the settings name, else the
// desktop's program for workbooks. Started with an argument list; nothing waits for it. False when
// it could not start; a desktop that then finds no program for workbooks is told, once, with the
// workbook's place.
bool StartSpreadsheetProgram(const QString& workbookPath);

// The "Excel" button: writes the sheet to the data directory's "Temp" folder under the name box's
// name and starts the external spreadsheet program on it. A name that can't be a file name, or a
// failed write, is told to the user and starts nothing; a program that does not start, or a
// desktop that finds none for it, is told with the file written. True when the program was started.
bool ExportNamedSheetToExcel(const SheetModel& sheet, const QString& nameBoxText);

} // namespace sheet
