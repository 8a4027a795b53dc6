#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

struct sqlite3;

// The state of the archive engine's unit of work (the calls are VmxBeginWork and its kin in
// Isam.h; this is for the engine's own files). Units write through one SQLite connection, kept
// from unit to unit, to which the records file of every archive a unit writes is attached: a
// commit reaches all the files the unit wrote or none (SQLite's super-journal), and a copy of the
// program that dies inside a unit leaves journals that the next open of each file rolls back.
namespace work_unit {

// Finalizes what was prepared on the units' connection for one records file (every file when
// empty): called before that file is detached or the connection closed.
using ForgetStatements = void (*)(const QString& dataPath);
void setForgetStatements(ForgetStatements forget);

bool isOpen();
// Opens a unit; refused (status 14) while one is open.
std::int16_t begin();
// Commits (when asked and nothing failed) or rolls back. Returns 0 when committed or rolled back
// as asked, else the unit's failure: 3 when it gave way to another copy.
std::int16_t finish(bool commit);
// Ends the unit and settles the record locks: a commit carries out the unlocks asked for in the
// unit; a rollback gives back the locks taken in it and keeps those held before it.
void end(bool committed);

// For a read: the connection and the schema under which the records file `dataPath` is attached
// (a unit wrote it), still the file at that path; false otherwise, for a read through the
// archive's own connection. From then on the open unit holds the file.
bool find(const QString& dataPath, sqlite3*& db, QByteArray& schema);
// For a write: adds the records file to the open unit, attaching it to the connection (opened at
// need) unless it is attached already. A failure is the unit's failure.
std::int16_t join(const QString& dataPath, sqlite3*& db, QByteArray& schema);
// True when the open unit holds the records file at `dataPath` (compared as canonical paths): it
// wrote it, or read it through its connection, and no other copy can commit to it until the unit
// ends.
bool holds(const QString& dataPath);
// Lets go of the records file at `dataPath` before it is removed or made anew; false (nothing
// done) when the open unit holds it.
bool release(const QString& dataPath);

// Grows with every unit and every write in one: what a handle read ahead inside a unit holds
// while it is unchanged.
std::uint64_t writes();
void noteWrite();

// The first failure of an archive call inside the unit dooms it: later writes are refused with
// it and the unit can only be rolled back.
void fail(std::int16_t status);
std::int16_t failure();

// Every wait inside a unit (for a record lock, for an archive another copy is writing) is
// bounded: past the limit the unit gives way (failure 3), is rolled back, giving back what it
// holds, and is run again from its start. `attempt` 0 starts a wait. Outside a unit waits have
// no limit.
bool keepWaiting(int attempt);
void setWaitLimitMs(int milliseconds);

// No work waits for other copies without end: a wait outside a unit (for a record lock, for an
// archive another copy is writing) gives up past the patience, as does a unit that keeps giving way
// and running again, so that work another copy keeps from completing ends with its message
// instead of hanging. One minute unless set. outlasted() says whether the patience ran out since
// `startMs` (a time of startedNow()), and notes it when so.
void setPatienceMs(int milliseconds);
std::int64_t startedNow();
bool outlasted(std::int64_t startMs);
// True when the last wait gave up so (the note is forgotten either way): its report says why.
bool takeOutlasted();
// The patience in whole seconds, for the words that tell it (at least 1).
int patienceSeconds();

// Record locks inside the unit: a lock taken is noted (unless it was held before the unit), an
// unlock is put off until the unit ends, so no other copy reads what the unit has not committed.
// Past a few hundred locks taken on one lock file, the unit locks every key there at once.
void lockTaken(int lockFile, const QString& key, bool heldBefore);
void unlockAsked(int lockFile, const QString& key);

} // namespace work_unit
