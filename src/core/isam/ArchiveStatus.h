#pragma once

#include <cstdint>

// Statuses returned by the archive calls.
namespace ArchiveStatus {
constexpr std::int16_t Ok = 0;
constexpr std::int16_t NotFound = 1;      // no record with that key, or no further entry
constexpr std::int16_t KeyExists = 2;     // insert-only write of a key that exists
constexpr std::int16_t Locked = 3;        // the record is locked by another copy of the program
constexpr std::int16_t EndOfIndex = 4;
constexpr std::int16_t DiskFull = 11;
constexpr std::int16_t OutOfMemory = 12;
constexpr std::int16_t Missing = 13;      // the archive does not exist
// The system refuses to change read-only files or a read-only folder: reported as the operating
// system's error ("ERRORE DOS"), never as damage. Opening never gives it: read-only archives open.
constexpr std::int16_t ReadOnly = 13;
constexpr std::int16_t IoError = 14;      // unreadable or damaged files, invalid call
constexpr std::int16_t TooManyFiles = 18;

// The status of a failed system call, by its errno.
std::int16_t OfErrno(int err);
} // namespace ArchiveStatus
