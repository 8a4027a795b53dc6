#pragma once

#include <QString>
#include <cstdint>

// Writes the system refuses: an archive this account may not change (EACCES, EPERM), a disk
// mounted read-only (EROFS), a full disk or an exhausted quota (ENOSPC, EDQUOT, EFBIG). The
// engine notes each such refusal as it gives its status (13 or 11); the status reporter takes the
// note to tell the user in words what was not saved, and shows the call as the write it was, also
// where the refusal came at a lock or read taken to write.
namespace refused_writes {

// Notes that the system refused a write, given as `status`; returns `status`.
std::int16_t note(std::int16_t status);
// The status of a write that failed with `err`, noted when the system refused it.
std::int16_t statusOfWrite(int err);
// True when the last refusal noted gave `status`; the note is forgotten either way.
bool take(std::int16_t status);
// The same, the note kept.
bool noted(std::int16_t status);
// Forgets the note: a call that starts afresh (an open) is told by its own status.
void forget();

} // namespace refused_writes

// While one lives, what the work under way loses when the system refuses one of its writes, as the
// refusal's report tells it ("Il movimento non è stato registrato"). The first one made speaks: the
// window that asked for the work knows best what it was; the procedures it calls only name their
// own part when called from elsewhere.
class NotSavedOnRefusal {
public:
    explicit NotSavedOnRefusal(const QString& text);
    ~NotSavedOnRefusal();
    NotSavedOnRefusal(const NotSavedOnRefusal&) = delete;
    NotSavedOnRefusal& operator=(const NotSavedOnRefusal&) = delete;

private:
    bool m_speaks;
};

// What the work under way loses when a write fails, as the NotSavedOnRefusal living says it, or
// "I dati non sono stati salvati".
QString NotSavedText();

// Why the system refused a write that failed with `err` (errno), in the words that end "... perché":
// the disk read-only, full, or no permission to change it (`one`) or them; any other error by its
// number.
QString RefusedWriteWhy(int err, bool one);

// The words that tell a write the system refused on the archive `archiveName` (its name in status
// reports; empty when it has none) with `status` (13 or 11), and what was not saved.
QString RefusedWriteText(const QString& archiveName, std::int16_t status);
// The same for a file of the data directory that is no archive (its name, "programma.lck").
QString RefusedFileWriteText(const QString& fileName, std::int16_t status);

// The words that tell work another copy of the program kept from completing, waited for
// `seconds` on the archive `archiveName` (empty: any of them), and what was not saved.
QString OutlastedText(const QString& archiveName, int seconds);
