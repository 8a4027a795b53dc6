#pragma once

#include "core/records/CounterRecord.h"
#include "core/records/JournalRecords.h"
#include "journal/book/EarlierJournalBook.h"
#include "journal/book/JournalKeys.h"

#include <QString>

#include <cstdint>
#include <optional>

// The keys this version keeps of the journal book: the journal's keys as it last left the book,
// kept by every print and change of this version, and what they tell of the lines an earlier
// version's later print may hold that left the journal since. It calls the files of the journal
// book below it, the counters and keys and the earlier version's records (JournalBookEnd), and,
// outside the folder, `core` and the journal's scan (journal/JournalScan.h); never the check of the
// earlier version's first book, which a deletion notes apart: the face above calls both (the
// book's order is stated in journal/book/JournalBook.h).
//
// What this version knew of the journal's keys when it last left the book, so that a print for
// good an earlier version makes afterwards can be told by more than its count: a line registered
// since comes under a key above the last one then, and a line those pages may hold that left the
// journal since is a key left empty that this version is not known to have emptied, as many as the
// lines then dated after the book that are gone otherwise than by its deletions. Kept in the counter
// "giornchiav": its number the last key then; its text "yyyymmdd,last,lines;keys": the book as
// this version left it ("giornale" then), how many lines under keys up to the last one were then
// dated after it without a mark, less those of them this version deleted once the keys below grew
// long, and the keys this version deleted since of lines registered since or dated after the book
// (runs of KeyRuns, a bounded number of them: beyond, a deletion of a line registered since carries
// the keys on to the journal as a posting does, one the count holds leaves it). Written, anew, by
// every definitive print of this version and every change that takes an earlier version's print
// into the book, by the change that records the earlier version's first book, and by the first
// change after this version left the book otherwise; carried on to the keys of each change that
// registers lines, and the keys deleted by each deletion of this version. Builds that don't know it leave it as it is: it tells only
// while the book stands where it says, and what they delete counts as lines that left the journal.
// The earlier version's print takes no lock: a change of this version committed after that print
// read the journal and before it wrote "giornale" is taken as made before the print (a line it
// registered as one its pages may hold, a line it deleted as one they never held), which nothing
// on this side can tell: the book is taken to be printed for good while no other workstation
// changes the journal.
extern const QString JournalKeysLeftCounter;

struct JournalKeysLeft {
    JournalBookEnd left;
    std::int32_t lastKey = 0;
    std::int32_t linesAfter = 0;
    KeyRuns deleted;
    bool operator==(const JournalKeysLeft&) const = default;
};

QString JournalKeysLeftText(const JournalKeysLeft& keys);
// None when the text can't be read.
std::optional<JournalKeysLeft> ReadJournalKeysLeft(const CounterRecord& counter);

// The journal's keys as they stand, the book left at `left`.
JournalKeysLeft JournalKeysLeftAt(const JournalBookEnd& left, const JournalKeys& keys);

// Writes what the open journal's keys are now, the book left at `left` (a date known), for the
// unit of work of the print or change that leaves it there. False on a failed read or write
// (reported).
[[nodiscard]] bool RecordJournalKeysLeft(const JournalBookEnd& left);

// For the unit of work of each change of this version that registers journal lines, after them,
// while the book stands where the keys kept say: the journal held every line under a key up to the
// last one now while this version left the book there, so that a print an earlier version makes
// later holds those dated in its range; the keys are kept with the lines under them dated after the
// book. False on a failed read or write (reported).
[[nodiscard]] bool NoteLinesRegisteredInKeysLeft();

// For the unit of work of each deletion of a journal line by this version, after the line is
// deleted: keeps its key (`key`) where the keys kept need to tell it from a line that left the
// journal otherwise. False on a failed read or write (reported).
[[nodiscard]] bool NoteLineDeletedInKeysLeft(std::int32_t key, const JournalLineRecord& line);

// At most how many lines those pages may hold that left the journal since this version left the
// book: keys left empty (up to the last key) that this version is not known to have emptied, of
// lines that may have been dated after `after` up to `to` (the line after a key of the same entry
// tells its date) and, under the keys the journal had then (`left`, where it tells the book as this
// version left it), no more than the lines dated after the book then, with no mark, that left the
// journal otherwise than by a deletion of this version.
std::int32_t LinesThatMayHaveLeft(const JournalKeys& keys, const std::optional<JournalKeysLeft>& left, const QString& after,
                                  const QString& to);
