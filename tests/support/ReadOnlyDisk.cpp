#include "support/ReadOnlyDisk.h"

#include <QFile>

#include <sched.h>
#include <sys/mount.h>

bool MountReadOnlyDisk(const QString& folder)
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("sola-lettura", QFile::encodeName(folder).constData(), "tmpfs", MS_RDONLY, nullptr) == 0;
}
