#pragma once

#include "core/isam/StatusReport.h"

#include <QString>
#include <functional>

// Runs `work` as one unit of work of the archive engine (VmxBeginWork): when it returns true and
// nothing failed inside it, everything it wrote is committed together; otherwise nothing it wrote
// is kept, counters included, and the true result is false.
// - A failure inside the unit is reported once, after the rollback, with the operation, archive
//   and position of its first report; a commit that fails is reported at `commitSite`. A work that
//   returns false without a report (it refused itself, and said why) is rolled back silently.
// - When the unit gives way to another copy of the program (a bounded wait ran out, see Isam.h),
//   it is rolled back and `work` runs again from its start, after a short random pause, until the
//   patience ran out (SetOtherCopiesPatience): the unit then ends as failed, its report saying that
//   another copy kept it from completing. So `work` must take everything it writes
//   from its own inputs and from what it reads inside the unit, never from what an earlier run of
//   it left in a buffer.
// - Take the posting lock, and open the archives the work uses, before the unit: the lock is then
//   waited for without holding anything, and no archive is created by a unit that may roll back.
// - Inside an open unit, the call joins it: `work` runs once and the outer unit decides.
// LastArchiveStatus holds 0 after a commit, else the status of the failure.
[[nodiscard]] bool RunUnitOfWork(const ArchiveCallSite& commitSite, const std::function<bool()>& work);

// A message that work inside a unit has for the user, shown (with its beep) once the unit has
// ended, so that no other copy of the program waits while the box is open; at once outside a unit.
// Dropped when the unit gives way and runs again, as the work will say it again. For refusals and
// failures, shown whether the unit commits or rolls back.
void ShowMessageAfterWork(const QString& text, int style, const QString& title);

// A notice of what work inside a unit did or left undone for the user to finish by hand: shown
// (with its beep) after the unit's messages only once the outermost unit has committed, and
// dropped when it rolls back or gives way, since nothing it speaks of was then done. At once
// outside a unit.
void ShowNoticeAfterCommit(const QString& text, int style, const QString& title);
