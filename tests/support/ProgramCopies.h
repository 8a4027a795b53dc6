#pragma once

#include <functional>

// Runs `work(copy)` for copy 0 to copies - 1 in as many child processes at once, standing for copies
// of the program on the same data directory. A child opens every archive it uses itself and ends
// with exit status 0 when `work` returns true. Returns how many children did not end that way.
int RunInCopies(int copies, const std::function<bool(int copy)>& work);
