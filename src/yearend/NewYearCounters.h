#pragma once

#include <span>

// The counters a following year starts with, in the order they are written. Most start at 0 with
// an empty text; a few continue the current year's value (its text stays behind).
enum class CounterStart {
    Zero,
    Same,        // the current year's value; its read is reported
    Plus200,     // "conto": account codes go on above the current year's; its read is reported
    Plus1000,    // "ba", "is": keys of company archives shared by every year; 0 when missing, not reported
};

struct NewYearCounter {
    const char* name;
    CounterStart start;
    int position;  // of its write in status reports; a reported read is one below
};

std::span<const NewYearCounter> NewYearCounters();
