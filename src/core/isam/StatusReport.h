#pragma once

#include <QString>
#include <cstdint>

// The status of the last archive call; every caller stores it right after the call.
inline std::int16_t LastArchiveStatus = 0;
// The body of the next event-log entry, set just before WriteLogEntry.
inline QString LogMessageText;

// Operation numbers of ReportArchiveError.
namespace ArchiveOperation {
constexpr int Create = 1;
constexpr int Open = 2;
constexpr int Close = 3;
constexpr int Write = 4;
constexpr int Read = 5;
constexpr int Delete = 6;
constexpr int Erase = 7;
} // namespace ArchiveOperation

// Where an archive call is made, as its report names it.
struct ArchiveCallSite {
    int operation = 0;
    int archive = 0;
    int position = 0;
};

// Reports LastArchiveStatus after an archive call: nothing on success, a beep and a log entry on
// status 4, otherwise a beep, the fixed box of statuses 11-14 and 18, the detail box and the log.
// Inside a unit of work the first report is held instead, and shown once the unit has ended and
// every archive is back as it was (see RunUnitOfWork): no copy of the program then waits for the
// user to close a box, and one failure gives one report.
void ReportArchiveError(int operation, int archive, int position);
void ReportArchiveError(const ArchiveCallSite& site);
// The same where the caller found the true cause of the failure (`cause`, a sentence that names
// the file and what to do): one box tells it, and the log entry ends with it. Empty: as above.
void ReportArchiveError(const ArchiveCallSite& site, const QString& cause);

// When the last archive call failed because a side file of an archive stood in the way (see
// side_files), tells it in one box, as ReportArchiveError would, and returns true: a window's
// check that refused, with a beep alone, what it could not read then says why.
bool ReportSideFileInTheWay();

// The report held inside a unit of work: whether there is one, showing it (and forgetting it),
// forgetting it unseen (a unit that gave way to another copy and runs again).
bool HoldsArchiveError();
void ShowHeldArchiveError();
void DropHeldArchiveError();

// Appends LogMessageText to the event log of the current company and year; failures are silent.
void WriteLogEntry();

QString ArchiveOperationText(int operation);
QString ArchiveNumberName(int archive);
// The log file of the current company and year.
QString EventLogPath();
