#pragma once

#include <QString>

// The data directory named by the program's file "rr": its first field unchanged when it is
// neither empty nor "mono", otherwise the program's folder itself.
QString DataPathFromRr();

// True when the data directory is the program's own folder (a one-workstation install).
bool DataPathIsProgramFolder();
