#pragma once

// Makes the shared library's windows known to the menu and the toolbar: the spreadsheet "Foglio" and
// the dialogs of its context menu.
void RegisterLibraryWindows();
