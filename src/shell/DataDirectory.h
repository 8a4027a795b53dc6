#pragma once

#include <QString>

// The program's own folder, ending in "/": the folder of the executable when it is writable,
// otherwise the program's folder in the user's data folder (created when missing).
QString ProgramDirectory();

// The data directory named by the file "rr" of the program's folder: its first field unchanged
// when it is neither empty nor "mono", otherwise the program's folder itself.
QString DataPathFromRr(const QString& programDirectory);
