#pragma once

#include <fcntl.h>

// The raw side of a benchmark locks records as the archive engine does: one byte of a lock file per
// record, with an open-file-description lock, waited for.
inline void LockRecordByte(int lockFd, int at, short type)
{
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = at;
    fl.l_len = 1;
    ::fcntl(lockFd, F_OFD_SETLKW, &fl);
}
