#pragma once

// The one way out of the program, from the toolbar, the menu key "a4" and the main window's
// close request: confirm when other windows are open, close them (each may keep itself open
// and the program with it), remind the backup, close the archives kept open, record the
// current company and end. Returns when the program stays open.
void RequestExit();

// Offers the backup when the last one is too old or unknown; BackupStartedAtExit tells whether
// the user started one.
void RemindBackupAtExit();
