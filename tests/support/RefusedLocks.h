#pragma once

// While one lives, the system refuses every record lock this process asks for, as a disk that
// keeps none does (ENOLCK): a network share mounted without its lock service. Letting locks go is
// never refused.
class RefusedLocks {
public:
    RefusedLocks();
    ~RefusedLocks();
    RefusedLocks(const RefusedLocks&) = delete;
    RefusedLocks& operator=(const RefusedLocks&) = delete;
};
