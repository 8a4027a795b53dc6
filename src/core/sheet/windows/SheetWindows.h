#pragma once

// The spreadsheet's windows, over the sheet's model (core/sheet):
// - Foglio: the spreadsheet window, "Foglio elettronico"; F1Book1: its sheet control, the model in
//   a table view (SheetTableModel); SheetPictures: the pictures of its buttons.
// - SpreadsheetCommands: the commands of the spreadsheet menu on the window's sheet.
// - SheetDialog: the base of the small dialogs on the sheet: fogliod1 (row height, column width),
//   fogliod2 ("Formato numero"), fogliod3 ("Ordinamento"), FOGLIO2 ("Impostazioni stampa").
// - ReportSheet: how a report fills the spreadsheet (RunSheetReport).
// Windows of every subsystem with sheet output use ReportSheet; the shell opens Foglio and its menu.

#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/FOGLIO2.h"
#include "core/sheet/windows/Foglio.h"
#include "core/sheet/windows/ReportSheet.h"
#include "core/sheet/windows/SheetDialog.h"
#include "core/sheet/windows/SheetPictures.h"
#include "core/sheet/windows/SheetTableModel.h"
#include "core/sheet/windows/SpreadsheetCommands.h"
#include "core/sheet/windows/fogliod1.h"
#include "core/sheet/windows/fogliod2.h"
#include "core/sheet/windows/fogliod3.h"
