#pragma once

#include <QString>
#include <cstdint>

// Record locks between copies of the program: one byte of the archive's lock file per key,
// locked with an open-file-description lock, so the kernel drops it when the holder dies.
// All handles of one process on one archive share the lock file, so they never block each other.
namespace record_locks {

// Opens (or shares) the lock file; returns an id for the calls below, or -1 with errno set. A lock
// file that may only be read (read-only data) is opened for reading: its locks give ReadOnly, but
// for shared ones, which need the file open for reading only.
int acquireFile(const QString& lockFilePath);
// One more user of a lock file already acquired (a unit of work keeping its locks until it ends).
void retainFile(int id);
// The last user's release closes the file, which gives back every lock the process holds there.
void releaseFile(int id);

// 0 when granted, ArchiveStatus::Locked when another process holds the key, another status on failure.
std::int16_t lock(int id, const QString& key);
// The key's lock shared with other processes, without waiting: 0 when granted, ArchiveStatus::Locked
// while another process holds it exclusively. A process holding the key exclusively keeps it, now
// shared; `lock` makes a shared hold exclusive when no other process shares it.
std::int16_t lockShared(int id, const QString& key);
// Retries `lock` while another process holds the key; the first other status ends the wait.
std::int16_t lockWaiting(int id, const QString& key);
// While every key is locked (below), the key's byte stays locked until the range is given back.
std::int16_t unlock(int id, const QString& key);
// True while this process holds the key's lock.
bool holds(int id, const QString& key);
// Whether another process holds the key, exclusively or shared, without taking anything: 0 when
// nobody else does, ArchiveStatus::Locked when another process does, another status on failure.
// Read-only data answers 0: nobody can lock there.
std::int16_t heldElsewhere(int id, const QString& key);

// Every key's byte locked at once, as one range, for work that locks many records of one archive:
// the kernel then keeps one lock instead of one per key, whose cost grows with their number. Keys
// locked afterwards are already covered. Without waiting: ArchiveStatus::Locked while another
// process holds a key there, or while this process holds one shared; another status on failure.
std::int16_t lockEveryKey(int id);
// Gives back the range but for the bytes of the keys still held, which stay locked throughout.
std::int16_t unlockEveryKey(int id);

// The commit byte, a byte of the lock file no key maps to: a unit of work that commits over
// several files holds it shared on the lock file of its connection's main archive while SQLite
// commits, the only time a live copy's super-journal, named after that archive, exists. Whoever
// holds it exclusively knows that every super-journal named after the archive is a dead copy's.
// Without waiting: shared is refused (ArchiveStatus::Locked) while a copy holds it exclusively,
// exclusive while any copy commits. Another status on failure (ReadOnly for read-only data).
std::int16_t lockCommitByte(int id, bool exclusive);
std::int16_t unlockCommitByte(int id);

} // namespace record_locks
