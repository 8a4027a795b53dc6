#pragma once

#include "core/money/Money.h"
#include "core/records/CounterRecord.h"
#include "core/records/JournalRecords.h"

#include <QString>

#include <cstdint>
#include <optional>

// The journal book as an earlier version of the program printed it for good: that version kept the
// counter "giornale" alone (the last line number printed and the date printed to), no mark in the
// lines and no "giornsegno". Once it printed more than once, with entries registered between its
// prints, the journal can't tell which lines its pages hold, so nothing is guessed: the lines dated
// up to that date that the journal held when this version first changed the year's journal, or
// first printed the book for good, are that version's book as they stand. This version never
// prints them again and never gives them a number; the totals its next print brings forward are
// those of these lines, as the earlier version's own next print would have shown them. Lines this
// version registers later come under greater keys, and are late lines of its own book.
//
// The counter "giornprec" keeps that moment, written once, in the unit of work of that first
// change or print: its number is the last key of the year's journal lines then, its text
// "yyyymmdd,last,lines,debit,credit": the date printed to, the book's last line number, how many
// lines were then dated up to that date, and their debit and credit totals in cents.

// The counter telling that the lines printed for good by this version carry their marks.
extern const QString JournalBookMarksCounter;
extern const QString EarlierJournalBookCounter;

struct EarlierJournalBook {
    std::int32_t lastKey = 0;
    QString printedTo;  // "yyyymmdd"
    std::int32_t lastLine = 0;
    std::int32_t lineCount = 0;
    Money debit;
    Money credit;

    // Whether the line under `key`, dated `date` and not marked by this version, is in that book.
    bool holds(const QString& key, const QString& date) const { return key.toInt() <= lastKey && date <= printedTo; }
    // Takes in one line of the journal as it stands, for a book not recorded yet.
    void take(const QString& key, const JournalLineRecord& line);
    // More lines were dated up to its date than the book counts: its pages plainly lack some.
    bool lacksLines() const { return lineCount > lastLine; }
    bool operator==(const EarlierJournalBook&) const = default;
};

QString EarlierJournalBookText(const EarlierJournalBook& book);
// The book kept in the counter; none when its text can't be read.
std::optional<EarlierJournalBook> ReadEarlierJournalBook(const CounterRecord& counter);

// What the chosen year's counters keep of the earlier version's book: none when it was not
// recorded; false when a read failed, or the record is there but its text can't be read
// (reported).
struct EarlierJournalBookRead {
    bool ok = false;
    std::optional<EarlierJournalBook> book;
};
EarlierJournalBookRead ReadEarlierJournalBookRecord();

// For the unit of work of every change of the chosen year's journal lines, before the change, with
// the journal and the counters open and the posting lock held: when the book was printed for good
// by a version that kept no marks and this is the first time this version works on it, records the
// lines the journal holds now as that version's book, and raises the journal-line counter "mc" to
// their last key when it stands below. False when a read or a write failed (reported): the unit
// then writes nothing.
[[nodiscard]] bool NoteEarlierJournalBook();

// Records `book` in the unit of work of a definitive print that found it not recorded, or of the
// first change, and raises "mc" to its last key when it stands below, so that no line registered
// later falls under the book. A record another copy of the program wrote meanwhile stays as it is:
// it was taken from the same lines.
[[nodiscard]] bool RecordEarlierJournalBook(const EarlierJournalBook& book);
