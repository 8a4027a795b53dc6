/*
 * Opens the file itself and gives libzip the stream; the file's ownership passes from descriptor
 * to FILE to source to archive as each step succeeds.
 */
#include "core/files/ZipToRead.h"

#include "core/files/OwnFiles.h"

#include <cstdio>
#include <unistd.h>

zip_t* OpenZipToRead(const QString& path, int flags)
{
    const int fd = own_files::openForReading(path);
    FILE* file = fd >= 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!file) {
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &error);
    zip_t* zip = source ? zip_open_from_source(source, flags, &error) : nullptr;
    // Once a source exists it owns the FILE, and freeing it closes both.
    if (!source)
        std::fclose(file);
    else if (!zip)
        zip_source_free(source);
    zip_error_fini(&error);
    return zip;
}
