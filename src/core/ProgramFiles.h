#pragma once

#include <QString>

// The files that belong beside the program ("rr", "www", the help file) lie in the program's
// folder: the executable's folder when it is writable, otherwise the program's folder in the
// user's data folder (created when missing).

// The program's folder, ending in "/".
QString ProgramFolder();

// Puts the program's files in `folder` (ending in "/") for the rest of the run, as a test or a
// second installation needs; an empty folder brings back the rule above. Returns the folder set
// before (empty for the rule).
QString SetProgramFolder(const QString& folder);

// The full path of the program's file `name`.
QString ProgramFilePath(const QString& name);
