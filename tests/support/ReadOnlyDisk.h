#pragma once

#include <QString>

// Mounts, for this process alone (in a child process of a test: see StartCopy), a disk of its own
// that takes no writes at `folder`: false when the system does not let it.
bool MountReadOnlyDisk(const QString& folder);
