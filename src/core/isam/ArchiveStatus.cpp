/*
 * Folds the errno of a failed system call into an archive status; ENOENT and EACCES both yield 13,
 * and an unlisted errno becomes IoError.
 */
#include "core/isam/ArchiveStatus.h"

#include <cerrno>

namespace ArchiveStatus {

std::int16_t OfErrno(int err)
{
    switch (err) {
    case ENOENT: return Missing;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case EACCES:
    case EPERM:
    case EROFS: return ReadOnly;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull;
    case ENOMEM:
    case ENOLCK: return OutOfMemory;
    default: return IoError;
    }
}

} // namespace ArchiveStatus
