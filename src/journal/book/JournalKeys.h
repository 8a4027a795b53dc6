#pragma once

#include "core/isam/ArchiveCall.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The journal read by its keys, the runs of keys the book's counters keep and the mark of the book
// a line carries. Above the book's counters (journal/book/BookCounters.h), the one file of the book
// it calls; outside the folder, it calls `core` and the journal's scan (journal/JournalScan.h).
// Every file above may call it (the book's order is stated in journal/book/JournalBook.h).
//
// Every copy of the program, of any version, registers a line under the next value of the
// journal-line counter "mc" and never under a key once used, an entry's lines under keys following
// on from its number (its first line's key): a key left empty below the counter is a line deleted,
// and the line after it, when it carries that entry's number, tells the date the deleted line had.

// Keys of journal lines kept in a counter's text: runs "first-last", or a key alone, "," between
// them, ascending.
class KeyRuns {
public:
    bool contains(std::int32_t key) const;
    // How many keys kept are at most `key`.
    std::int32_t countUpTo(std::int32_t key) const;
    void add(std::int32_t key);
    std::size_t runCount() const { return m_runs.size(); }
    // Leaves out the keys above `above` up to `upTo`.
    void dropBetween(std::int32_t above, std::int32_t upTo);
    QString text() const;
    // None when a part of the text can't be read or the runs are not ascending.
    static std::optional<KeyRuns> read(QStringView text);
    bool operator==(const KeyRuns&) const = default;

private:
    std::vector<std::pair<std::int32_t, std::int32_t>> m_runs;
};

// Whether member 16 of a journal line carries a mark of the book: the date its print ended
// ("yyyymmdd") and the line's number there, seven digits.
constexpr int BookMarkNumberDigits = 7;
bool CarriesBookMark(const QString& member16);

// One line of the journal: its key, its date, its entry's number (0 where it is no number) and
// whether it carries a mark of the book (CarriesBookMark).
struct KeyedLine {
    std::int32_t key = 0;
    QString date;  // "yyyymmdd"
    std::int32_t entry = 0;
    bool marked = false;
};

struct JournalKeys {
    std::vector<KeyedLine> lines;  // ascending keys
    std::int32_t lastKey = 0;      // the journal-line counter, or the highest key when above it
    // Whether every key is a number: otherwise a key left empty can't be told.
    bool keyed = true;

    // The keys up to lastKey that no line holds, ascending.
    std::vector<std::int32_t> empty() const;
    // The line that tells the date of the line deleted under the empty key `key`: the next line,
    // when it carries the number of an entry starting at or before `key`.
    const KeyedLine* entryLineAfter(std::int32_t key) const;
};

// The open journal of the working year read in one read, by its keys; none when a read failed
// (reported at `read`).
std::optional<JournalKeys> ReadJournalKeys(const ArchiveCallSite& read);
