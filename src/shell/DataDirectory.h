#pragma once

#include <QString>

// The data directory named by the user's file "rr": its first field unchanged when it is
// neither empty nor "mono", otherwise the default data directory in the user's data folder.
QString DataPathFromRr();

// True when the data directory is the default one (a one-workstation install).
bool DataPathIsDefault();
