#pragma once

#include "journal/EntryDraft.h"

#include <optional>

// The journal posting engine: every entry of the program is written, replaced and removed here,
// whole or not at all. Each operation opens the journal ("mc") and the typed rows ("tt"), takes
// the posting lock, finds every account of the entry by its name (index 1 of the chart) and
// checks what it must under the lock, then writes in one unit of work of the archive engine:
// the lines under the next "mc" values, each posted to the balances of its account, mastro and
// conto, then the typed rows under the next "dati" values, then what the steps add. A failed
// write rolls everything back and is reported once; a refusal says why. Nothing is then written,
// and the caller keeps what the user typed. The chart and the counters must be open.
//
// The entry number is the key of the entry's first line, carried by every line and row.

// Posts a new entry; its number and keys, or nothing when nothing was written.
[[nodiscard]] std::optional<PostedEntry> PostJournalEntry(const EntryDraft& entry, const JournalPostingPositions& positions,
                                                         const EntryPostingSteps& steps = {});

// Takes `old` off the books (its lines reversed on the balances and deleted) and posts
// `corrected` as a new entry under new numbers, in one unit. Refused with a message when another
// copy of the program changed or removed the entry since it was loaded.
[[nodiscard]] std::optional<PostedEntry> ReplaceJournalEntry(const LoadedEntry& old, const EntryDraft& corrected,
                                                            const JournalPostingPositions& positions,
                                                            const EntryPostingSteps& steps = {});

// Takes `old` off the books; refused as ReplaceJournalEntry. True when it was removed.
[[nodiscard]] bool RemoveJournalEntry(const LoadedEntry& old, const JournalPostingPositions& positions,
                                      const EntryPostingSteps& steps = {});

// Reads an entry: its lines by index 8 of "mc" (the first lookup reported at firstLineRead) and
// its typed rows by index 1 of "tt". Writes nothing. Nothing when the entry has no line.
[[nodiscard]] std::optional<LoadedEntry> LoadJournalEntry(const QString& entryNumber, const JournalPostingPositions& positions);

// The message of an account that is no longer in the chart under the name it was typed with.
QString AccountNoLongerRegisteredText(const QString& name);
