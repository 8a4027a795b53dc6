#pragma once

#include <functional>

// A file layer under the archives that can pretend the disk is full: while `full` is set,
// every write to an archive file fails as a full disk would.
class FaultyDisk {
public:
    FaultyDisk();   // becomes the default file layer of the process
    ~FaultyDisk();  // restores the previous one
    void setFull(bool full);
    // Calls `check` (in this process only) each time an archive file gives up its last lock: a
    // moment at which another copy of the program may look at the files.
    void setOnRelease(std::function<void()> check);
};
