#pragma once

#include "core/money/Money.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The journal book's printed totals: the prints' totals this version keeps, and the pages an
// earlier version printed whose lines can't be told, with the totals of those lines. The records'
// texts alone, written and read: it calls only the book's counters for their digits
// (journal/book/BookCounters.h); the face above keeps and reads them (the book's order is stated in
// journal/book/JournalBook.h).
//
// The progressive totals the journal book printed for good, kept print by print in the counter
// "giornprog" (JournalBookTotalsCounter: its text; its number is the last line of the last print
// kept). A later print carries the figures the pages show, whatever happened since to the lines
// they printed: an entry revised or cancelled leaves the journal, not the pages already printed.
extern const QString JournalBookTotalsCounter;

// One definitive print: its line numbers and the totals under its last line.
struct PrintedTotals {
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;  // firstLine - 1 for a print without lines
    Money debit;
    Money credit;
    bool operator==(const PrintedTotals&) const = default;
};

// The counter's text: each print as "first,last,debit cents,credit cents", ";" between prints,
// in the book's order.
QString PrintedTotalsText(const std::vector<PrintedTotals>& prints);

// The prints kept in the counter's text; none at all when a part of it can't be read or the prints
// are not in the book's order, so that a damaged record is never taken for the book's figures.
std::vector<PrintedTotals> ReadPrintedTotalsText(const QString& text);

// The prints kept once `print` is recorded: those it numbers after, then itself, unless it has no
// line and the last print kept already ends where it ends (its totals are that print's).
std::vector<PrintedTotals> WithPrintedTotals(std::vector<PrintedTotals> prints, const PrintedTotals& print);

// The last print kept that ends by line `number`, if any.
std::optional<PrintedTotals> PrintedTotalsBy(const std::vector<PrintedTotals>& prints, std::int32_t number);

// The index of the print kept that holds line `number`; none when no print kept holds it.
std::optional<std::size_t> PrintHolding(const std::vector<PrintedTotals>& prints, std::int32_t number);

// Pages an earlier version printed for good whose lines the journal can't tell: its first book when
// it plainly lacks lines, and each later print whose lines no longer matched its count, whose lines
// this version took without a number (the number 0 in their mark). Their totals follow the
// journal: revised or deleted, such a line leaves the totals, and its entry registered anew is
// printed as a late line and counted once. The counter "giornprect" keeps, in its text, the totals
// of those lines as the kept totals hold them ("debit,credit" in cents), then
// ";first,last,yyyymmdd,lines" for each of those prints, whose pages can't be printed again:
// `lines` the lines it took without a number, still to be told to the user (0 once told). Where
// its pages hold more lines than the journal still gives them, ",missing" follows, the lines of
// its pages no longer in the journal, whose amounts the totals can't hold: written only while
// still to be told, so that builds that read four fields alone read the record once it is told.
extern const QString UntoldPagesCounter;

struct UntoldPrint {
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;  // firstLine - 1 for pages this book can't number (none of its own)
    QString printedTo;          // "yyyymmdd"
    std::int32_t toTell = 0;
    std::int32_t missing = 0;
    UntoldPrint told() const { return {firstLine, lastLine, printedTo, 0, 0}; }
    bool stillToTell() const { return toTell > 0 || missing > 0; }
    bool operator==(const UntoldPrint&) const = default;
};

struct UntoldPages {
    Money debit;
    Money credit;
    std::vector<UntoldPrint> prints;
    bool operator==(const UntoldPages&) const = default;
};

QString UntoldPagesText(const UntoldPages& pages);
// None when a part of the text can't be read.
std::optional<UntoldPages> ReadUntoldPagesText(const QString& text);
