#pragma once

#include "journal/EntryDraft.h"

#include <functional>
#include <optional>

// The journal posting engine: every entry of the program is written, replaced and removed here,
// whole or not at all. Each operation finds the journal ("mc") and the typed rows ("tt") open
// (kept open from one operation to the next, opened again when the company, the year or their files
// changed), takes the posting lock, finds every account of the entry by its name (index 1 of the chart) and
// checks what it must under the lock (what it must ask, it asks with the lock let go, then takes it
// again and checks everything again), then writes in one unit of work of the archive engine:
// first, once, what the journal holds of a book an earlier version printed for good
// (NoteEarlierJournalBook), then the lines under the next "mc" values, each posted to the balances of its account, mastro and
// conto, then the typed rows under the next "dati" values, then what the steps add, and last the
// journal's keys kept with the book (NoteJournalLinesRegistered; a deleted line notes its own,
// NoteJournalLineDeleted). A failed
// write rolls everything back and is reported once; a refusal says why. Nothing is then written,
// the caller keeps what the user typed, and LastArchiveStatus holds the status the operation ended
// with (the failure's), not the status of the unlock after it. The chart and the
// counters must be open.
//
// The entry number is the key of the entry's first line, carried by every line and row.

// Posts a new entry; its number and keys, or nothing when nothing was written.
[[nodiscard]] std::optional<PostedEntry> PostJournalEntry(const EntryDraft& entry, const JournalPostingPositions& positions,
                                                         const EntryPostingSteps& steps = {});

// Takes `old` off the books (its lines reversed on the balances and deleted) and posts
// `corrected` as a new entry under new numbers, in one unit. Refused with a message when another
// copy of the program changed or removed the entry since it was loaded, and, before anything is
// opened or locked, with a beep and a message, when no line of `corrected` carries an amount.
[[nodiscard]] std::optional<PostedEntry> ReplaceJournalEntry(const LoadedEntry& old, const EntryDraft& corrected,
                                                            const JournalPostingPositions& positions,
                                                            const EntryPostingSteps& steps = {});

// Takes `old` off the books; refused as ReplaceJournalEntry. True when it was removed.
[[nodiscard]] bool RemoveJournalEntry(const LoadedEntry& old, const JournalPostingPositions& positions,
                                      const EntryPostingSteps& steps = {});

// Reads an entry (the journal and the typed rows kept open as for a posting): its lines by index 8 of "mc" (the first lookup reported at firstLineRead) and
// its typed rows by index 1 of "tt". Writes nothing. Nothing when the entry has no line: the entry
// was chosen from a list, so another copy of the program revised or removed it since, which is
// said in words (EntryGoneSinceListedText).
[[nodiscard]] std::optional<LoadedEntry> LoadJournalEntry(const QString& entryNumber, const JournalPostingPositions& positions);
QString EntryGoneSinceListedText(const QString& entryNumber);

// The message of an account that is no longer in the chart under the name it was typed with.
QString AccountNoLongerRegisteredText(const QString& name);

// Which lines of an entry a reversal takes back out of the balances before deleting them: every
// line, or every second line from the second (an opening entry pairs each balance-sheet line,
// never posted, with the posted opening counter-line).
enum class ReversalPattern { EveryLine, EverySecondFromSecond };

// Takes `lines` (one entry's, in the order they were written) off the books: each line's account
// is read (reported at firstAccountRead, then accountRead), a line the pattern takes back is posted
// to its account, mastro and conto with its amounts negated, and the line is deleted (reported at
// firstLineDelete, then lineDelete). Each line is one unit of work of its own: a line whose account,
// mastro or conto could not be read or rewritten, or that could not be deleted, stays with its
// balances as they were, and the next line follows. Inside a unit already open (a replacement or
// removal) the first failure ends the reversal, for that unit to be rolled back. The journal and
// the chart must be open; the caller holds the posting lock. The number of lines kept.
int ReverseAndDeleteEntryLines(const std::vector<std::pair<QString, JournalLineRecord>>& lines, ReversalPattern pattern,
                               const JournalPostingPositions& positions);

// What an in-place cancellation found and did.
struct CancelledEntry {
    JournalLineRecord firstLine;  // as it was before the deletion (empty when the entry has no line)
    int lineCount = 0;            // lines the entry had
    int linesKept = 0;            // lines that could not be taken off the books
};

// Cancels the entry `entryNumber` in place, for the entries no revision window revises: finds the
// journal open as a posting does, takes the posting lock, reads the entry's lines as they are now (the lookup unreported),
// takes them off the books by ReverseAndDeleteEntryLines, then runs `afterLines` still under the
// lock. Nothing when the lock could not be taken (reported).
std::optional<CancelledEntry> CancelEntryInPlace(const QString& entryNumber, ReversalPattern pattern,
                                                 const JournalPostingPositions& positions,
                                                 const std::function<void(const CancelledEntry&)>& afterLines = {});
