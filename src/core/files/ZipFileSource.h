#pragma once

#include "core/files/OwnFiles.h"

#include <QString>

#include <zip.h>

// A zip source reading the plain file `path`, reached as `reached` says (the program's own file
// below the data directory through no link, on the way or at its name): looked at now (a file that
// cannot be opened, a pipe or a device, gives null with ZIP_ER_OPEN in `error`), then opened again
// so, without waiting, only while the library reads it, so that a zip of many files holds one of
// them open at a time. The zip entry gets the file's time and Unix mode.
zip_source_t* FileZipSource(const QString& path, own_files::Reached reached, zip_error_t* error);

// Opens the zip file `path` for reading with `flags` (ZIP_RDONLY and the like), read from such a
// source: a pipe or a device at the name is refused instead of keeping the program waiting. Null
// when it cannot be opened or is no zip.
zip_t* OpenZipToRead(const QString& path, int flags);
