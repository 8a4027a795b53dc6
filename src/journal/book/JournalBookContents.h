#pragma once

#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/records/CounterRecord.h"
#include "core/records/JournalRecords.h"
#include "journal/book/EarlierBookCheck.h"
#include "journal/book/EarlierJournalBook.h"
#include "journal/book/JournalBookTotals.h"
#include "journal/book/JournalKeysLeft.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What each print of the journal book holds, and what a definitive print records: the print's side
// of the book's face, handed on by journal/book/JournalBook.h, the one header the rest of the
// program includes. It calls every file of the book below it: the counters and keys, the earlier
// version's records, the placing of lines on a print's pages, the check of the earlier version's
// first book, the keys this version keeps and the totals; and, outside the folder, `core` and the
// journal's scan (journal/JournalScan.h).
//
// What the journal book holds of each journal line. A line printed for good carries in member 16
// the end date ("yyyymmdd") of the definitive print that printed it and its line number in seven
// digits; a line without it has not been printed for good, so the next definitive print takes it
// in, whatever its date. A book printed for good by an earlier version, which marked no line, goes
// on from the lines that version's book holds (journal/book/EarlierJournalBook.h): they are never
// printed again; every other line dated up to its date is a late line. Where the journal no longer
// held its pages' lines when it was recorded (journal/book/EarlierBookCheck.h), they are taken
// without a number, as those of a later print that can't be told, by the first print that marks
// the book, and the user is told; where it plainly lacks lines they count as the journal holds
// them, unmarked.
// A print for good that an earlier version made after this version left the book ("giornale" no
// longer where this version left it) is taken into the book, as a definitive print of no line
// would record it, by the first change of the journal after it, in that change's unit of work, or
// by the next print of this version, whichever comes first. The lines dated up to its date, printed
// neither by this version nor in the earlier version's first book, are those it may hold. Its range
// started after where this version left the book, which every definitive print of this version
// keeps in "giornsegno", with lines or without, and those dated up to that day stay late lines,
// never on its pages. Of those dated after it, the lines its pages provably hold are numbered in
// the book's order, its totals those this version left followed by theirs, and those provably on
// none of its pages are late lines this version prints (journal/book/LaterPrintLines.h); where its
// lines can't be told, the lines not provably off its pages are taken without a number (the number
// 0 in their mark: UntoldPages), told by the next definitive print. Lines marked by a build that
// kept no totals of its prints are that build's print, not an earlier version's: the book goes on
// from them as marked.

// How far the book was printed for good: the counter "giornale" (its number and date), whether its
// lines are marked and where this version left the book ("giornsegno"), the totals of its prints
// kept in "giornprog" (and its number, when it was kept), the earlier version's book as recorded,
// the pages an earlier version printed whose lines can't be told ("giornprect"), the journal's keys
// as this version left the book ("giornchiav", none where its text can't be read) and what the
// check of the earlier version's first book found ("giornprecc").
struct JournalBookStand {
    std::int32_t lastLine = 0;
    QString printedTo;  // "yyyymmdd", empty before the first definitive print
    bool linesMarked = false;
    std::optional<JournalBookEnd> left;  // as "giornsegno" keeps it
    std::vector<PrintedTotals> printedTotals;
    std::optional<std::int32_t> keptLast;
    std::optional<EarlierJournalBook> earlier;
    std::optional<UntoldPages> untold;
    std::optional<JournalKeysLeft> keysLeft;
    EarlierBookCheck earlierCheck;
    // The position at which a record of the book whose text can't be read is read, 0 for none:
    // the book can then no longer be told.
    int unreadableAt = 0;
    bool operator==(const JournalBookStand&) const = default;
};

// The stand of the book whose "giornale" is `lines`; none when a read failed (reported).
std::optional<JournalBookStand> ReadJournalBookStand(const CounterRecord& lines);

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
// it counts and those it held when recorded, and still its pages' lines by the check
// (journal/book/EarlierBookCheck.h); numbered in the book's order up to its last line. Otherwise a
// reprint from a number of theirs is refused, as from a number of an earlier version's later print
// whose lines have no number.
struct JournalBookContents {
    bool whole = false;  // false: a read failed (reported), or the book can't be told
    // A record of the book whose text can't be read: where it is read (not reported yet).
    std::optional<ArchiveCallSite> unreadable;
    bool reprint = false;
    // A reprint from pages an earlier version printed, which the journal can't give: those pages.
    std::optional<UntoldPrint> refused;
    std::int32_t lineCount = 0;  // the lines the print took
    // The progressive totals under the last line.
    Money debit;
    Money credit;
    // "giornale" once the print is recorded, for a print that is no reprint.
    JournalBookEnd end;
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
    // yet, it is recorded with the print, with what its check found (`earlierCheck`);
    // `earlierLacking`: the first print that marks the book numbering on from it, its pages plainly
    // lacking lines.
    std::optional<EarlierJournalBook> earlier;
    bool recordEarlier = false;
    EarlierBookCheck earlierCheck;
    bool earlierLacking = false;
    // "giornprect" as the print leaves it, when it keeps one.
    std::optional<UntoldPages> untold;
};

// Each line the print takes, with its number, in the book's order: members 1 to 9 and 16 of the
// line alone (the others are not read).
using JournalBookLineVisit = std::function<void(const JournalLineRecord& line, std::int32_t number)>;

// Reads the open journal of the working year in one read, with the book's stand (`lines` its
// "giornale"), handing each line the print takes to `print`; a failed read is reported at `read`.
// A print that numbers on from the book, unless it is an earlier version's book not recorded yet or
// a print an earlier version made since this version left the book, hands each line over as it is
// read, without keeping the year's lines: `print` then runs inside the read, so it must not wait
// for the user. Otherwise the lines go to `print` once the read has ended and the stand, read again,
// is still the one the lines were read by: a change of another copy may have recorded the earlier
// version's book or taken a later print in meanwhile, and the journal is then read again.
JournalBookContents ReadJournalBookContents(const CounterRecord& lines, const QString& toYmd, std::int32_t firstLine,
                                            const ArchiveCallSite& read, const JournalBookLineVisit& print);

// The highest number the year's journal lines dated up to `upToYmd` carry in their marks, 0 for
// none; none when the read failed (reported at `read`).
std::optional<std::int32_t> ReadLastMarkedLine(const QString& upToYmd, const ArchiveCallSite& read);

// The pages of an earlier version's first book whose lines are told of: all its lines taken as its
// pages', and those of its pages the journal no longer holds, by their count.
UntoldPrint EarlierBookPages(const EarlierJournalBook& earlier);

// The pages a recorded print tells the user of: those whose lines it or a change took without a
// number, and an earlier version's first book that plainly lacks lines, kept among them until told.
// The print records them still to tell: a copy that ends before its box leaves them to the next.
std::vector<UntoldPrint> PagesToTell(JournalBookContents& contents);

// Once the user was told of `told`, in a unit of work of its own: they are no longer to tell, and
// the earlier version's first book leaves them. False when a read or write failed (reported).
bool RecordPagesTold(const std::vector<UntoldPrint>& told);

// Writes the marks of a recorded print into the open journal, notes in the counters that the lines
// are marked and where this version now leaves the book, with its journal's keys, keeps the prints'
// totals and "giornprect", and records the earlier version's book when the print found it not
// recorded; for the unit of work of the definitive print, or of the change that takes an earlier
// version's print in. A line deleted since it was read keeps nothing. False on a failed read or
// write (reported).
bool RecordJournalBookPrint(const JournalBookContents& contents);

// For the unit of work of a change of the journal, before it, when "giornale" (`lines`) is no longer
// where this version left the book: takes the earlier version's print into the book as a definitive
// print of no line records it. The journal's read buffer is left as it was. A record of the book
// whose text can't be read leaves it to the print to report; a failed read or write is reported.
enum class BookTakeIn { Taken, LeftForThePrint, Failed };
[[nodiscard]] BookTakeIn TakeEarlierPrintIntoBook(const CounterRecord& lines);
