#pragma once

#include <QString>

// The folder chosen in the folder picker, or empty when the picker was cancelled; the window that
// opened the picker reads it once the picker is closed.
inline QString PickedDirectoryPath;
