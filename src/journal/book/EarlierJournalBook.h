#pragma once

#include "core/money/Money.h"
#include "core/records/CounterRecord.h"
#include "core/records/JournalRecords.h"

#include <QString>

#include <cstdint>
#include <optional>

// The journal book's records of where a print for good left it: the earlier version's first book
// as this version took it, and "giornale" as a definitive print left it (JournalBookEnd), with the
// names of the counters that keep them. Above the book's counters and keys, it calls only the
// book's counters (journal/book/BookCounters.h); the check of the first book's pages, the keys this
// version keeps and the face above call it (the book's order is stated in
// journal/book/JournalBook.h).
//
// The journal book as an earlier version of the program printed it for good: that version kept the
// counter "giornale" alone (the last line number printed and the date printed to), no mark in the
// lines and no "giornsegno". Once it printed more than once, with entries registered between its
// prints, the journal can't tell which lines its pages hold, so nothing is guessed: the lines dated
// up to that date that the journal held when this version first changed the year's journal, or
// first printed the book for good, are that version's book as they stand. This version never
// prints them again and never gives them a number; the totals its next print brings forward are
// those of these lines, as the earlier version's own next print would have shown them. Lines this
// version registers later come under greater keys, and are late lines of its own book. The lines
// are checked against its pages as the book is recorded (journal/book/EarlierBookCheck.h): where
// they are plainly more, or no longer provably its pages' lines, they count as the journal holds
// them, and the user is told.
//
// The counter "giornprec" keeps that moment, written once, in the unit of work of that first
// change or print: its number is the last key of the year's journal lines then, its text
// "yyyymmdd,last,lines,debit,credit": the date printed to, the book's last line number, how many
// lines were then dated up to that date, and their debit and credit totals in cents. Its number is
// never below the journal-line counter "mc" as it stood before that moment, so that a line
// registered and deleted before it still falls under the book.
//
// An office may still print the book for good on a workstation of the earlier version after this
// version worked on it: "giornale" then no longer is where this version left it. The first change
// of the journal after such a print, or the next print of this version, whichever comes first,
// takes that print into the book (journal/book/JournalBookContents.h).

// The counter telling that the lines printed for good by this version carry their marks. Its text,
// "yyyymmdd,last", keeps "giornale" as this version last left the book, written by every definitive
// print of this version, with lines or without, and by the change that takes an earlier version's
// print in (by the first change after a print of a build that wrote it empty): an earlier version's
// print later is then told from it.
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

// Where a definitive print left the book: "giornale" as it was then. The date is empty where it is
// not known.
struct JournalBookEnd {
    std::int32_t lastLine = 0;
    QString printedTo;  // "yyyymmdd"
    bool operator==(const JournalBookEnd&) const = default;
};
QString JournalBookEndText(const JournalBookEnd& end);
// None when the text is empty or can't be read.
std::optional<JournalBookEnd> ReadJournalBookEndText(const QString& text);

// Where this version last left the book: with its lines marked, as "giornsegno" keeps it, else
// where its prints' kept totals end, or the highest number its lines carry (`lastMarked`) above
// them, the date not known (none while totals were never kept): a build that marked its lines but
// kept no totals, and left "giornsegno" empty, printed those lines, and no earlier version did.
// Otherwise where the earlier version's book recorded ends (none while it was not recorded).
std::optional<JournalBookEnd> JournalBookLeftAt(bool linesMarked, const std::optional<JournalBookEnd>& kept,
                                                std::optional<std::int32_t> keptLast, std::int32_t lastMarked,
                                                const std::optional<EarlierJournalBook>& earlier);
// Whether "giornale" (`lines`) is no longer where this version left the book (`left`): an earlier
// version printed the book for good since.
bool PrintedSinceLeft(const std::optional<JournalBookEnd>& left, const CounterRecord& lines);
