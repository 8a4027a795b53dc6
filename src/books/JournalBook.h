#pragma once

#include "books/BookFrame.h"
#include "core/counters/DefinitivePrint.h"

#include <QString>

#include <cstdint>
#include <optional>

// The general journal book: every journal line of a range of registration dates, in the order of
// date and document number, numbered on from the last definitive print, two lines each under a
// rule for each entry, and the progressive totals from the year's first line to the range's end.
// A definitive print stores the last line number and the end date in the counter "giornale" and,
// with sheet numbers, the last sheet in "paggiorn"; it keeps the totals it printed in "giornprog",
// from which the next print goes on. A book an earlier version printed for good goes on from that
// version's book as it stands (journal/book/EarlierJournalBook.h).

struct JournalBookChoices {
    QString fromDate;  // valid "dd/mm/yyyy" of the working year
    QString toDate;    // valid "dd/mm/yyyy", not before fromDate
    std::int32_t firstLine = 1;
    BookOptions options;
    bool definitive = false;
};

// Prints the book; how a definitive print ended, none for a trial print.
std::optional<DefinitiveRun> PrintJournalBook(const JournalBookChoices& choices);

// How far the book was printed definitively, as its window shows it: the end date of the last
// definitive print ("dd/mm/yyyy", 00/00/0000 before the first), the next line number, and the next
// sheet number (none when "paggiorn" can't be read). The read of "giornale" is reported.
struct JournalBookProgress {
    QString printedTo;
    std::int32_t nextLine = 1;
    std::optional<std::int32_t> nextSheet;
};
JournalBookProgress ReadJournalBookProgress();
