#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The placing of lines on the pages of a print for good whose lines the journal can't name: which
// are on them, with their numbers, which may be and are taken without a number, and which are late
// lines, on none of them. It calls no other file of the journal book: the check of the earlier
// version's first book (journal/book/EarlierBookCheck.h) reads its pages so, and the print takes an
// earlier version's later print in so (journal/book/JournalBookContents.h), told by the keys this
// version keeps how many of those lines may have left the journal (journal/book/JournalKeysLeft.h).
//
// Which lines a print for good of an earlier version, found after this version left the book, holds
// on its pages. Its count is known ("giornale" then, less where this version left the book), its
// range too: the earlier version prints from the day after the date it finds in "giornale", every
// line the journal then holds dated up to the date typed; it may have printed several times before
// this version finds it, each print going on from the last. The lines it may hold are those dated
// after where this version left the book, up to its date, that no print of this book holds. Those
// its pages hold are the lines the journal held when the print covering their date was made: of a
// line registered later they hold none. So a line the journal held when this version left the book
// is on them, a line registered after those pages were printed is not, and a line that left the
// journal since may have been: the pages are told where the count leaves one way alone.
// An entry's lines are registered together, under keys following on from its number, with one
// date: a print holds all of them or none, and so they are placed together, never some on the
// pages and some printed as late lines.

// A line the pages may hold: its key, date and entry's number (0 where it is no number: the line
// is placed alone).
struct LaterPrintLine {
    std::int32_t key = 0;
    QString date;  // "yyyymmdd"
    std::int32_t entry = 0;
};

// Where such a line goes: a line of those pages with its number, a line they may hold taken without
// a number (its number can't be told), or a late line, provably on no page of theirs, that this
// version prints.
enum class LaterPlace { Numbered, Untold, Late };

// Each line (`lines`, any order) placed on pages of `count` lines, `mayHaveLeft` of them perhaps
// gone from the journal, `keptKey` the last key the journal had when this version left the book
// (0 where not known). The lines of one entry of one date go together. Numbered only where every
// line is provably on or off the pages and none may have left; otherwise the lines not provably off
// them are taken without a number.
std::vector<LaterPlace> PlaceLaterPrintLines(const std::vector<LaterPrintLine>& lines, std::int32_t count, std::int32_t keptKey,
                                             std::int32_t mayHaveLeft);
