#pragma once

#include "journal/book/JournalKeys.h"
#include "journal/book/JournalKeysLeft.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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

// At most how many lines those pages may hold that left the journal since this version left the
// book: keys left empty (up to the last key) that this version is not known to have emptied, of
// lines that may have been dated after `after` up to `to` (the line after a key of the same entry
// tells its date) and, under the keys the journal had then (`left`, where it tells the book as this
// version left it), no more than the lines dated after the book then, with no mark, that left the
// journal otherwise than by a deletion of this version.
std::int32_t LinesThatMayHaveLeft(const JournalKeys& keys, const std::optional<JournalKeysLeft>& left, const QString& after,
                                  const QString& to);

// Each line (`lines`, any order) placed on pages of `count` lines, `mayHaveLeft` of them perhaps
// gone from the journal, `keptKey` the last key the journal had when this version left the book
// (0 where not known). The lines of one entry of one date go together. Numbered only where every
// line is provably on or off the pages and none may have left; otherwise the lines not provably off
// them are taken without a number.
std::vector<LaterPlace> PlaceLaterPrintLines(const std::vector<LaterPrintLine>& lines, std::int32_t count, std::int32_t keptKey,
                                             std::int32_t mayHaveLeft);
