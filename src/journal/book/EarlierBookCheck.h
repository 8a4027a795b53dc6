#pragma once

#include "core/records/CounterRecord.h"
#include "core/records/JournalRecords.h"
#include "journal/book/EarlierJournalBook.h"
#include "journal/book/JournalKeys.h"

#include <QString>

#include <cstdint>

// The check of the pages of the earlier version's first book, and the record of that book with what
// its check found. It calls the files of the journal book below it: the counters and keys, the
// earlier version's records and the placing of lines on a print's pages
// (journal/book/LaterPrintLines.h); the face above calls it (the book's order is stated in
// journal/book/JournalBook.h).
//
// Whether the journal still holds, one for one, the lines on the pages of the earlier version's
// first book (journal/book/EarlierJournalBook.h), told by what a reprint of them needs: their
// count, the keys left empty under the book's last key and the line after each of its entry, and
// the order of the lines' keys and dates, read as an earlier version's later print is read. That
// version may have printed the book several times before this version took it: each print held the
// lines the journal then held dated in its range, an entry's lines together, and no print came
// before the year's first line was registered.
//
// The counter "giornprecc" keeps what was found, in its number:
//  0 not checked: a build that recorded the book without checking it; the text keeps the keys this
//    version deleted of lines the book may be taken to hold, dated after it (KeyRuns), which never
//    were on its pages. Checked at this version's first such deletion.
//  1 the journal held its pages' lines: the text holds every key under the book ("1-last"), as no
//    line that left the journal since was on its pages unless one of the book's own, which its
//    count tells.
//  2 checked after the book was recorded, the journal no longer held them: its pages are not printed
//    again.
//  3 when the book was recorded the journal no longer held them: its lines count as the journal
//    holds them, as lines taken without a number do, and the user is told once; the first print
//    that marks the book gives them the number 0 (journal/book/JournalBookContents.h).
// A check that finds the pages' lines no longer there is final: a line once gone never comes back
// under the book's keys, which no line registered later takes. What it keeps stays of one run of
// keys at most, whatever this version deletes after it. Builds that read the text alone take the
// keys as this version's deletions: the text of 1 lets them go by the book's count, as the check
// did.
extern const QString EarlierBookDeletionsCounter;

enum class EarlierBookFound : std::int32_t { NotChecked = 0, Pages = 1, NotPagesSince = 2, NotPagesWhenTaken = 3 };

struct EarlierBookCheck {
    EarlierBookFound found = EarlierBookFound::NotChecked;
    KeyRuns neverOnThePages;
    bool operator==(const EarlierBookCheck&) const = default;
};

// The check kept in the counter; not checked, with no key, where its number or text can't be read.
EarlierBookCheck ReadEarlierBookCheck(const CounterRecord& counter);

// Whether the journal's lines, by `keys`, are still the pages of `book`, one for one, the keys of
// `neverOnThePages` left empty by lines that never were on them.
bool EarlierBookHoldsItsPages(const EarlierJournalBook& book, const JournalKeys& keys, const KeyRuns& neverOnThePages);

// What the check finds as the book is recorded from the journal's lines now (`keys`).
EarlierBookCheck CheckEarlierBookTaken(const EarlierJournalBook& book, const JournalKeys& keys);

// For the unit of work of each deletion of a journal line by this version, after the line is
// deleted: a line the earlier version's first book may be taken to hold, dated after it, never was
// on its pages; a book not checked yet is checked with it. False on a failed read or write
// (reported).
[[nodiscard]] bool NoteDeletedAfterEarlierBook(std::int32_t key, const JournalLineRecord& line);

// Records `book`, with what the check of its pages found, in the unit of work of a definitive print
// that found it not recorded, or of the first change, and raises "mc" to its last key when it
// stands below, so that no line registered later falls under the book. A record another copy of the
// program wrote meanwhile stays as it is, with its check: it was taken from the same lines.
[[nodiscard]] bool RecordEarlierJournalBook(const EarlierJournalBook& book, const EarlierBookCheck& check);
