#pragma once

#include <QString>

// Looks at the files and folders of the data directory held (see own_files::holdDataFolder) made
// from the folder held, never by their path: a folder on the way renamed, or swapped for another
// account's folder or link meanwhile, then leads no look elsewhere, and no look tells the user a
// cause that is not so. A path outside the data directory is looked at as named.
namespace held_looks {

// True when this account may write the file `path` (a link at its name followed), as the system
// decides for this process's effective ids.
bool mayWrite(const QString& path);
// The same for the folder `folder` itself.
bool mayWriteFolder(const QString& folder);
// True when the folder `folder` lies on a disk mounted read-only.
bool onReadOnlyDisk(const QString& folder);
// The size of the file `path` (a link at its name followed); -1 when nothing is there.
qint64 sizeOf(const QString& path);
// True when `a` and `b` are one file, told by its device and inode (a link at the name followed);
// false when either is missing.
bool sameFile(const QString& a, const QString& b);
// Removes the empty folder `path`, never a link standing there; true when it is gone.
bool removeEmptyFolder(const QString& path);

} // namespace held_looks
