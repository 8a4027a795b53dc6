#pragma once

#include "core/records/JournalRecords.h"
#include "journal/book/JournalBookContents.h"

#include <QString>

// The statutory journal book: which lines each print holds, the keys this version keeps of the
// book, an earlier version's pages taken in and checked, late lines and printed totals. This header
// is the book's one face to the rest of the program, which includes no other file of this folder
// (a test of one of them aside): the posting engine, the single-line deletion and the open-items
// transfer note here each change of the journal; the print of the book (books/JournalBook.h) reads
// and records each print by what each print holds (journal/book/JournalBookContents.h), the face's
// side for the print, which this header hands on.
//
// The folder's files stand in one order from the bottom up, each calling only files below it and,
// outside the folder, only `core` and the journal's scan (journal/JournalScan.h); the rest of the
// program calls only the last two:
//  1. BookCounters: the book's counters read, the journal-line counter "mc" read and raised;
//  2. JournalKeys: the journal read by its keys, and the marks of the book its lines carry;
//  3. EarlierJournalBook: the earlier version's records, and where a print for good left the book;
//  4. LaterPrintLines: the placing of late lines, and of lines on the pages of a print for good the
//     journal can't name;
//  5. EarlierBookCheck: the check of the pages of the earlier version's first book, and its record;
//  6. JournalKeysLeft: the keys this version keeps;
//  7. JournalBookTotals: the printed totals;
//  8. JournalBookContents: what each print holds, and what a definitive print records;
//  9. JournalBook, this header: what each change of the journal notes of the book.
// The placing stands below the check: the check reads the first book's pages as an earlier
// version's later print is read. A deletion notes its key in the keys kept and in the check apart,
// and this face calls both, so that neither calls the other.

// For the unit of work of every change of the chosen year's journal lines, before the change, with
// the journal and the counters open and the posting lock held: when the book was printed for good
// by a version that kept no marks and this is the first time this version works on it, records the
// lines the journal holds now as that version's book; when an earlier version printed it for good
// since this version last left it, takes that print into the book; and keeps where this version
// left a book whose lines it marks, with the journal's keys then, where they are not kept yet. A
// record there whose text can't be read is left as it is: the print reports it. False when a read
// or a write failed (reported): the unit then writes nothing.
[[nodiscard]] bool NoteEarlierJournalBook();

// For the unit of work of each change of this version that registers journal lines, after them:
// the journal's keys kept with the book are carried on to them (NoteLinesRegisteredInKeysLeft).
// False on a failed read or write (reported).
[[nodiscard]] bool NoteJournalLinesRegistered();

// For the unit of work of each deletion of a journal line by this version, after the line is
// deleted: keeps its key where the checks of the book's pages need to tell it from a line that left
// the journal otherwise, in the keys kept (NoteLineDeletedInKeysLeft) and for the earlier version's
// first book (NoteDeletedAfterEarlierBook). A key that is no number keeps nothing. False on a failed
// read or write (reported).
[[nodiscard]] bool NoteJournalLineDeleted(const QString& key, const JournalLineRecord& line);
