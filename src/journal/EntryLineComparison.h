#pragma once

#include "journal/EntryDraft.h"

#include <vector>

// Whether `lines` post exactly the journal lines of `loaded`, taken in any order: each line's
// account (found by its name as a posting finds it, unless the line names its code), debit and
// credit to the cent. A revision shows what the entry's typed rows say only when they do: rows lost
// with a damaged archive, in part or whole, would have it replace the entry by another.
bool LinesPostTheEntry(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded);

// Whether `lines` carry the debits and credits of the journal lines of `loaded`, taken in any
// order, whatever accounts they name: rows that do are whole, though an account may have changed
// its name since.
bool LinesCarryTheAmounts(const std::vector<EntryDraftLine>& lines, const LoadedEntry& loaded);
