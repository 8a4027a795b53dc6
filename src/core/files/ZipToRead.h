#pragma once

#include <QString>

#include <zip.h>

// Opens the zip file `path` for reading with `flags` (ZIP_RDONLY and the like): the file is opened
// without waiting, so a pipe or a device at the name is refused instead of keeping the program
// waiting, and the library reads only the file opened here. Null when it cannot be opened or is
// no zip.
zip_t* OpenZipToRead(const QString& path, int flags);
