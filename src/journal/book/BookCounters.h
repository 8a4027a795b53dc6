#pragma once

#include "core/isam/ArchiveCall.h"
#include "core/records/CounterRecord.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The journal book's lowest file: the counters the book reads, one by one, the journal-line counter
// "mc" read and raised, the name of the book's own counter "giornale", and the digits its dates and
// marks are stored in. It calls the archive layer and the counters of `core` alone; every other
// file of the book may call it (the book's order is stated in journal/book/JournalBook.h).

// The journal book's counter: its number is the last line number printed for good, its text the
// date printed to.
extern const QString JournalBookLineCounter;

// Whether `text` is `length` digits 0-9, as the dates and marks of the book are stored.
bool IsDigits(QStringView text, qsizetype length);

// A counter of the chosen year that may be missing, as read; none when the read failed (reported
// at `at`).
struct FoundCounter {
    bool found = false;
    CounterRecord record;
};
std::optional<FoundCounter> ReadBookCounter(const QString& name, const ArchiveCallSite& at);

// The journal-line counter "mc" as it stands, 0 when the year has none; none when its read failed
// (reported).
std::optional<std::int32_t> ReadJournalLineCounter();

// Every line registered from now on comes under a key above `lastKey`: the journal-line counter
// is raised to it when it stands below, also where a line stands above the counter (a journal
// without the counter numbers no line). False on a failed read or write (reported).
[[nodiscard]] bool RaiseJournalLineCounterTo(std::int32_t lastKey);
