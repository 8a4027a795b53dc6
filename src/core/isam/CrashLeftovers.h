#pragma once

#include <QString>

// What a copy of the program killed inside a unit of work leaves beside the archives, once SQLite
// has rolled back what matters:
// - a super-journal ("N.ISD-mj..."), when the copy died as it committed over several files before
//   any journal named it, or when a journal that names it will never be rolled back (its header
//   was never written): SQLite removes a super-journal only as it rolls back a journal naming it;
// - journals whose header is still zero ("N.ISD-journal"): a unit's journal before its commit,
//   which no rollback reads (nothing of the unit reached the records file) and which SQLite
//   removes only at the next write of that archive.
// Neither is needed any more; both would stay in the data directory, and in its backups, for ever.
namespace crash_leftovers {

// Removes such leftovers from `folder`, safely against the other copies of the program: a
// super-journal only while no copy commits under its name (the commit byte, see RecordLocks.h)
// and when no journal that a rollback would read names it; a journal with a zeroed header only
// while no copy writes its archive (SQLite's reserved lock taken on it). What cannot be decided at
// once is left for a later call. Failures are silent.
void removeIn(const QString& folder);

// Holds the commit byte of the archive whose records file is `mainDataPath`, shared, while it
// lives: a unit of work committing over several files, whose super-journal is named after its
// connection's main file. Nothing is held for an empty path. A copy that holds the byte
// exclusively only looks at a few files: the commit waits for it as any wait inside a unit
// waits (work_unit::keepWaiting), and past that gives way.
class CommitUnderway {
public:
    explicit CommitUnderway(const QString& mainDataPath);
    ~CommitUnderway();
    CommitUnderway(const CommitUnderway&) = delete;
    CommitUnderway& operator=(const CommitUnderway&) = delete;

    // True when another copy kept the byte past the wait: the unit must not commit.
    bool gaveWay() const { return m_gaveWay; }

private:
    int m_lockFile = -1;
    bool m_held = false;
    bool m_gaveWay = false;
};

} // namespace crash_leftovers
