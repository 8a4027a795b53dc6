#pragma once

#include "core/archives/ArchiveCatalog.h"

#include <QString>
#include <functional>
#include <sys/types.h>

// Another copy of the program, a process of its own, holding the record lock of `key` in the
// archive `archive` (its name for the company and year chosen now) until it is let go: a copy
// whose user left a posting waiting, or that hangs. Or the lock of `key` on the lock file
// `lockFile` that is no archive's (the creation guard's "archivi.lck").
class LockHolder {
public:
    LockHolder(const ArchiveDefinition& archive, const QString& key);
    LockHolder(const QString& lockFile, const QString& key);
    // Or whatever `take`, run in the copy, took (true when it did).
    explicit LockHolder(const std::function<bool()>& take);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // True once the copy holds the lock.
    bool holds() const { return m_holds; }
    // Lets the copy go: true when it held the lock to the end and then ended well.
    bool letGo();

private:
    // Starts the copy, which holds the lock while `take` succeeded.
    void start(const std::function<bool()>& take);

    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holds = false;
};
