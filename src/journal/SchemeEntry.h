#pragma once

#include "journal/AutoEntrySchemes.h"
#include "journal/EntryDates.h"
#include "journal/EntryDraft.h"

#include <array>
#include <optional>

// An entry registered from an automated causal scheme: a generic entry (kind "mg") whose rows are
// the scheme's, each with the amount of its side. It is posted by the journal posting engine as
// the generic entry window posts, with its own report positions.

inline constexpr JournalPostingPositions SchemeEntryPositions{.entryNumberRead = 276,
                                                              .lineCounter = {277, 278},
                                                              .accountLookup = 279,
                                                              .lineInsert = 280,
                                                              .rowCounter = {280, 281},
                                                              .rowInsert = 282,
                                                              .unlock = 283,
                                                              .commit = 2840};

// One row as the window shows it: the scheme's account (empty for a row not shown), the
// additional description as typed, and the amounts.
struct SchemeEntryRow {
    QString account;
    QString description;
    double debit = 0;
    double credit = 0;
};

struct SchemeEntry {
    QString registrationDate;  // "dd/mm/yyyy"
    QString documentNumber;
    QString documentDate;      // "dd/mm/yyyy"; empty or the empty mask: the registration date
    QString description;
    std::array<SchemeEntryRow, AutoEntryScheme::Rows> rows;
};

// Checks and posts the entry, in this order: the dates by CheckEntryDates, the registration date
// in the working year, the document date (an empty one takes the registration date, written back
// into `entry`) valid and not after the registration date, the date refused told in `refusedDate`; every account of the rows still in the chart under its name, before
// anything is locked ("Un conto (...) non risulta più registrato nel piano dei conti"); the rows
// and their balance by CheckJournalEntryRows over its 20 slots, to the ten-thousandth. The first
// failure has been shown and nothing is written. The entry's number and keys when it was posted
// (none when it had no rows); nothing when it was refused or a write failed.
std::optional<PostedEntry> PostSchemeEntry(SchemeEntry& entry, EntryDateFault* refusedDate = nullptr);
