#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// A journal entry posted the way every entry window posts: under the posting lock, each line
// appended under the next "mc" value and posted to the balances of its account, mastro and conto,
// then one typed row per line under the next "dati" value. The entry number is the value of its
// first line, carried by every line and row. The chart, the counters, the journal and the typed
// rows must be open in their program-wide slots.
struct SampleLine {
    QString account;
    double debit = 0;
    double credit = 0;
};

// A balanced entry of four lines on the accounts 00101 to 00104, debits and credits on both sides.
const std::vector<SampleLine>& FourLineEntry();

// The whole entry in one unit of work: all of it or nothing. Returns the entry number, or 0 when
// nothing was posted (the failure reported once).
std::int32_t PostSampleEntry(const std::vector<SampleLine>& lines);
// The same writes one by one, each committed and flushed on its own, as without units of work.
std::int32_t PostSampleEntryWriteByWrite(const std::vector<SampleLine>& lines);

// The position numbers the sample entry reports at.
namespace sample_positions {
constexpr int CounterRead = 9001;
constexpr int CounterWrite = 9002;
constexpr int JournalLine = 9003;
constexpr int EntryRow = 9004;
constexpr int Commit = 9005;
} // namespace sample_positions
