#pragma once

#include <QString>

// A restore (any swap of the archives' files) that a copy of the program left unfinished when it
// died is finished before any archive opens, alone as the restore ran, by an account that can:
// the one whose restore it was, or the system's administrator. One that this account cannot
// finish stops the start, as the books are partly restored; so does one another copy is finishing
// as it starts. Empty when the books are whole (nothing was left, or it is finished now, or the
// restore left stopped before it touched the books); otherwise the message that tells the user
// whose restore it is and what to do, the program's run lock given back, and the program ends.
QString FinishUnfinishedRestore();
