#pragma once

#include <functional>

// A file layer under the archives that can pretend the disk is full: while `full` is set,
// every write to an archive file fails as a full disk would.
class FaultyDisk {
public:
    FaultyDisk();   // becomes the default file layer of the process
    ~FaultyDisk();  // restores the previous one
    void setFull(bool full);
    // From now on, counts the writes and syncs of archive files, journals included.
    void countWrites();
    int writesCounted() const;
    // The n-th write or sync from now on (1 the next) fails once with SQLite's result `code`:
    // SQLITE_FULL for a full disk, SQLITE_IOERR for an input/output error.
    void failWrite(int n, int code);
    // The n-th read of an archive file from now on (1 the next) and every read after it fail with
    // SQLite's result `code` (SQLITE_IOERR_READ: an unreadable disk); 0 lets reads through again.
    void failReads(int n, int code);
    // The n-th write, sync or file removal from now on ends the process at once (SIGKILL), as a
    // kill -9 or a power cut at that moment would.
    void killAt(int n);
    // The n-th write, sync or file removal from now on first stops the process (SIGSTOP), as a
    // copy of the program held up at that moment would be, and is done once it is continued.
    void stopAt(int n);
    // The n-th write, sync or file removal from now on first calls `act` (in this process, once),
    // as another user acting in the folder at that moment would, and is done once it returns.
    void actAt(int n, std::function<void()> act);
    // True once the act asked for ran.
    bool acted() const;
    // From now on the process ends itself (SIGKILL) when it is about to remove a super-journal:
    // a copy of the program that dies as it commits a unit of work over several files.
    void killAtSuperJournalRemoval();
    // Once: another copy of the program, rolling back at the same moment the files that a copy
    // dead inside a unit of work left, removes the unit's super-journal just before this process
    // opens it (to see whether other journals still name it) or removes it.
    enum class SuperJournalRace { BeforeOpen, BeforeRemoval };
    void loseSuperJournalRace(SuperJournalRace at);
    // True once the race asked for was lost.
    bool superJournalRaceLost() const;
    // Calls `check` (in this process only) each time an archive file gives up its last lock: a
    // moment at which another copy of the program may look at the files.
    void setOnRelease(std::function<void()> check);
};
