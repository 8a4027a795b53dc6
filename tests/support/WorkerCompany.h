#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "support/FaultyDisk.h"

#include <initializer_list>
#include <memory>

// The start every worker program (a copy of the program the tests start and kill) shares: the
// books of company "AB", year 2011, in the data directory named on its command line, as the kill
// tests set them up, and, when asked, a file layer that ends the process at a given write.
class WorkerCompany {
public:
    // With `killAt` > 0 the process ends itself with SIGKILL at that write, sync or file removal.
    WorkerCompany(const char* dataDir, int killAt);
    // Opens the archives into their program-wide slots; false at the first that fails, said on
    // standard error.
    bool open(std::initializer_list<ArchiveDefinition> archives);
    // From now on the process stops itself (SIGSTOP) at its n-th write, sync or file removal, for
    // the test to look at the other copies while it is held up there, and goes on once continued.
    void stopAt(int n);
    // From now on the process stops itself (SIGSTOP) at the n-th moment, inside a unit of work, at
    // which an archive file gives up its last lock (another copy may then write it), and goes on
    // once continued.
    void stopAtRelease(int n);

private:
    std::unique_ptr<FaultyDisk> m_disk;
};

// Opens the archives into their program-wide slots; false at the first that fails, its status in
// LastArchiveStatus.
bool OpenArchivesInSlots(std::initializer_list<ArchiveDefinition> archives);

// Says on standard error, for the test that started the worker, that `what` failed, with the last
// archive status and the last archive error reported.
void SayWhatFailed(const char* what);
