#pragma once

#include <span>

// The counters every new company and year starts with, in the order they are written: all at 0
// with an empty text, except "conto" (account codes start above the fixed accounts) and "magaz".
struct InitialCounter {
    const char* name;
    int value;
    int position;  // position of its write in status reports
};

std::span<const InitialCounter> InitialCounters();
