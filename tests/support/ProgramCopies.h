#pragma once

#include <functional>
#include <sys/types.h>

// Runs `work(copy)` for copy 0 to copies - 1 in as many child processes at once, standing for copies
// of the program on the same data directory. A child opens every archive it uses itself and ends
// with exit status 0 when `work` returns true. Returns how many children did not end that way.
int RunInCopies(int copies, const std::function<bool(int copy)>& work);

// Runs `work` in one child process, standing for another copy of the program, and returns its pid
// at once; the child ends with exit status 0 when `work` returns true.
pid_t StartCopy(const std::function<bool()>& work);
// Waits for a child started so; true when it ended with exit status 0.
bool CopyEndedWell(pid_t pid);

// How a child started so ended within a deadline.
enum class CopyEnd { Well, Failed, Hung };
// Waits for a child started so, at most `seconds`: one still running then is killed (-9) and
// counts as hung, so that a copy kept waiting for ever never holds up the tests.
CopyEnd CopyEndWithin(pid_t pid, int seconds);
