#pragma once

#include <QString>
#include <cstdint>

// The lock between the copies of the program working on one data directory: each copy holds one
// byte of the file "programma.lck" there shared for its whole run; a procedure that replaces
// archive files under every copy (the restore) holds it alone. The kernel gives it back when a
// copy dies, so no copy is ever kept out by a dead one.
namespace program_run_lock {

// The lock file of the data directory `dataPath` (ending in "/").
QString filePath(const QString& dataPath);

// Where taking the lock for the run failed, and the system's error (errno) there.
struct JoinFailure {
    enum class Step {
        Reach, // what stands at its name cannot be looked at (the data directory may not be entered)
        Make,  // the lock file is missing and cannot be made
        Open,  // it cannot be opened, not even to read
        Lock,  // opened, it cannot be locked
    };
    Step step = Step::Open;
    int error = 0;
};

// Takes the lock shared for this run, on the data directory `dataPath`: 0 when held, 3 while
// another copy holds it alone, another archive status when the lock file cannot be made, opened
// or locked (`failure`, when given, telling where and why). Holding it already (on that
// directory) is no error.
std::int16_t join(const QString& dataPath, JoinFailure* failure = nullptr);
// Gives the lock back (at the end of the run).
void leave();
// True while this copy holds the lock, shared or alone.
bool held();

// Takes the lock alone without waiting: 0 when no other copy runs, 3 when one does (the lock
// stays shared). A copy that holds no lock yet joins first.
std::int16_t takeAlone(const QString& dataPath);
// Back to sharing the lock with copies that start later.
void share();

// The chosen company: a copy holds its company's byte of the same file shared while the company is
// chosen, so that no other copy erases its archives meanwhile. Holding `code` gives back the byte
// of the company held before: 0, or 3 while another copy holds that company alone (the previous
// company stays held then).
std::int16_t holdCompany(const QString& dataPath, const QString& code);
// Takes the company's byte alone without waiting, before its archives are erased: 0, or 3 while
// another copy has the company chosen. releaseCompany gives it back.
std::int16_t takeCompanyAlone(const QString& dataPath, const QString& code);
void releaseCompany(const QString& code);

} // namespace program_run_lock
