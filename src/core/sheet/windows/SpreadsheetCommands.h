#pragma once

#include <cstdint>

// What the dialog "fogliod1" edits when it opens: 1 the row height, 2 the column width. The
// spreadsheet menu sets it before it opens the dialog.
inline std::int16_t SheetSizeDialogMode = 0;

// Registers the commands of the spreadsheet menu ("pop3a" to "pop3r"), which act on the sheet of
// the spreadsheet window open at the time; with no such window they do nothing.
void RegisterSpreadsheetCommands();

// "Somma automatica" and "Aggiorna dati" on the spreadsheet window's sheet; the fixed-asset list
// sums its amount column with the same command under its own name.
void AutoSumSheetSelection();
inline void AutoSumAssetSheetSelection() { AutoSumSheetSelection(); }
void RefreshSheetAccountBalances();
