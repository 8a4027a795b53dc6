#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// How far the numbering and definitive printing of the nine VAT registers and the journal book
// have gone, as the chosen year's counters hold it.
struct RegisterCounterValues {
    std::array<std::int32_t, 9> protocol{};  // "prot1" ... "prot9": the last purchase protocol
    std::array<std::int32_t, 9> takings{};   // "co1" ... "co9": the last takings number
    std::array<QString, 9> purchasePrinted;  // texts of "regia1" ... "regia9": the month printed, "01" ... "12"
    std::array<QString, 9> salesPrinted;     // texts of "regiv1" ... "regiv9"
    QString journalBookPrinted;              // text of "giornale": "yyyymmdd" of the last definitive print
};

// Reads the counters, reporting each read (operation 5, archive 4); a counter that cannot be read
// shows 0 or an empty text.
RegisterCounterValues ReadRegisterCounters();

// A number the user changed: the counter, the value shown when the window loaded and the new one.
struct RegisterCounterChange {
    QString counter;  // "prot" or "co" and the register's digit
    std::int32_t loaded = 0;
    std::int32_t wanted = 0;
};

struct RegisterCountersStored {
    bool stored = false;
    // Counters another copy of the program moved since they were loaded, with the value they hold
    // now: nothing was stored then.
    std::vector<std::pair<QString, std::int32_t>> moved;
};

// Stores the changed numbers, each under its counter's record lock and read afresh, all in one unit
// of work; a counter's text stays as it is. A counter that no longer holds the value loaded was
// moved meanwhile by an entry window of another copy: then nothing is stored, and it is listed.
RegisterCountersStored StoreRegisterCounters(const std::vector<RegisterCounterChange>& changes);
