#pragma once

// Makes the shared library's windows known to the menu and the toolbar: the spreadsheet "Foglio".
void RegisterLibraryWindows();
