#pragma once

#include "journal/EntryDraft.h"

// Generic entries (kind "mg"): each journal line keeps its typed row, account name, additional
// description, debit and credit, from which the revision window shows the entry again.

// The typed rows of a generic entry's lines: the account name, the additional description and
// the amounts as signed number text.
std::vector<EntryRowRecord> GenericEntryRows(const std::vector<EntryDraftLine>& lines);

// A loaded generic entry as its revision window shows it: the header from the first line (dates
// "dd/mm/yyyy", the document number without its leading zeros, the description without the first
// row's additional description), the lines from the typed rows that name an account. Typed rows
// that do not post exactly the entry's journal lines (lost, in part or whole, with a damaged archive)
// would have the revision replace the entry by another: the lines are then the journal lines
// themselves, the accounts named from the chart, each additional description what follows the
// description the lines share, so that a revision confirmed as shown keeps the entry whole.
EntryDraft GenericEntryOfLoaded(const LoadedEntry& loaded);
