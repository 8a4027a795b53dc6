#pragma once

#include "books/JournalBookTotals.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/records/JournalRecords.h"
#include "journal/EarlierJournalBook.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the journal book holds of each journal line. A line printed for good carries in member 16
// the end date ("yyyymmdd") of the definitive print that printed it and its line number in seven
// digits; a line without it has not been printed for good, so the next definitive print takes it
// in, whatever its date. A book printed for good by an earlier version, which marked no line, goes
// on from the lines that version's book holds (journal/EarlierJournalBook.h): they are never
// printed again nor marked; every other line dated up to its date is a late line.
// A print for good that an earlier version made after this version worked on the book ("giornale"
// no longer where this version left it) is taken into the book by the next definitive print: the
// lines dated up to its date that the journal held when this version found it, not printed by this
// version nor in the earlier version's book, are that print's. Where those dated after the book as
// this version left it are as many as the print counts, they are its lines, numbered in the book's
// order; those dated before stay late lines. Otherwise all of them are its lines without a number
// (the number 0 in their mark), and the user is told once.

// How far the book was printed for good: the counter "giornale", whether its lines are marked, the
// totals of its prints kept in "giornprog" (and its number, when it was kept), the earlier version's
// book as recorded, and the pages an earlier version printed whose lines can't be told.
struct JournalBookStand {
    std::int32_t lastLine = 0;
    QString printedTo;  // "yyyymmdd", empty before the first definitive print
    bool linesMarked = false;
    std::vector<PrintedTotals> printedTotals;
    std::optional<EarlierJournalBook> earlier;
    std::optional<std::int32_t> keptLast;
    std::optional<UntoldPages> untold;
};

// One print of the book, definitive or trial alike, for a range of registration dates and a first
// line number. A first number within the book printed for good reprints it: the lines printed
// for good from that number on, with their own numbers, those of the print holding that number
// dated up to the range's end, then the later prints ending by it; it records nothing. Otherwise
// the print takes every line not printed for good dated up to the range's end, those dated before
// the range first, each part in the book's order (date, then document), numbered on from the
// first number.
// The totals are those the book printed: carried from the totals kept of the last print (of the
// last print ending by the last line, for a reprint), and the lines printed for good after it as
// they are now; a book whose prints' totals were not kept sums its lines printed for good. The
// earlier version's book stands first among the prints, as one print up to its last line, with
// the totals of its lines. The lines an earlier version's print holds without a number count as
// the journal holds them (UntoldPages).
// Its pages are printed again only while the journal provably holds its lines: one for one those
// it counts and those it held when recorded, and no line of the journal deleted under its last key;
// numbered in the book's order up to its last line. Otherwise a reprint from a number of theirs is
// refused, as from a number of an earlier version's later print whose lines have no number.
struct JournalBookContents {
    bool whole = false;  // false: a read of the journal failed (reported)
    bool reprint = false;
    // A reprint from pages an earlier version printed, which the journal can't give: those pages.
    std::optional<UntoldPrint> refused;
    std::int32_t lineCount = 0;  // the lines the print took
    // The progressive totals under the last line.
    Money debit;
    Money credit;
    // Member 16 of each journal line (by key) once the print is recorded: the end date of the
    // print and the line's number, or nothing (an empty end date).
    struct LineMark {
        QString key;
        QString printEnd;
        std::int32_t number = 0;
    };
    std::vector<LineMark> marks;
    // The prints' totals kept once the print is recorded.
    std::vector<PrintedTotals> printedTotals;
    // The earlier version's book the print went by, if any; `recordEarlier`: found not recorded
    // yet, it is recorded with the print. `earlierLacking`: the first print numbering on from it
    // (no line marked yet), its pages plainly lacking lines, which is told once the print is
    // recorded.
    std::optional<EarlierJournalBook> earlier;
    bool recordEarlier = false;
    bool earlierLacking = false;
    // An earlier version's later print the print took into the book whose lines had no number
    // (the print's pages, and how many lines it took), told once the print is recorded.
    std::optional<UntoldPrint> laterUntold;
    std::int32_t laterUntoldLines = 0;
    // "giornprect" as the print leaves it, when it keeps one.
    std::optional<UntoldPages> untold;
};

// Each line the print takes, with its number, in the book's order: members 1 to 9 and 16 of the
// line alone (the others are not read).
using JournalBookLineVisit = std::function<void(const JournalLineRecord& line, std::int32_t number)>;

// Reads the open journal of the working year in one read, handing each line the print takes to
// `print`; a failed read is reported at `read`. A print that numbers on from the book, unless it
// is an earlier version's book not recorded yet or a print an earlier version made since this
// version left the book, hands each line over as it is read, without keeping the year's lines:
// `print` then runs inside the read, so it must not wait for the user. Otherwise the lines go to
// `print` once the read has ended: what a posting of another copy may have recorded meanwhile,
// before the lines it brought (the earlier version's book, the later print found), is read from the
// counters after the journal.
JournalBookContents ReadJournalBookContents(const JournalBookStand& stand, const QString& toYmd, std::int32_t firstLine,
                                            const ArchiveCallSite& read, const JournalBookLineVisit& print);

// Writes the marks of a recorded print into the open journal, notes in the counters that the lines
// are marked, keeps the prints' totals and "giornprect", and records the earlier version's book when
// the print found it not recorded; for the unit of work of the definitive print. A line deleted since it was read
// keeps nothing. False on a failed read or write (reported).
bool RecordJournalBookPrint(const JournalBookContents& contents);
