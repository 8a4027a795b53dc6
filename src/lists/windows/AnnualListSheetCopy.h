#pragma once

#include "lists/AnnualListRow.h"

// "Copia nel foglio elettr." of either list page: a new sheet of the spreadsheet window, or the
// external spreadsheet program when the settings send reports there. False when the user kept the
// sheet already open, which is then left as it was.
bool CopyAnnualListToSheet(AnnualListKind kind, const AnnualList& rows);
