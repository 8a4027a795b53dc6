/*
 * Gives the numbers under which the posting of takings reports its archive calls, one table for a
 * new entry and one for a revision. The same posting functions serve both windows and take the
 * table as a parameter.
 */
#pragma once

#include "documents/TakingsPosting.h"

// Where the takings window and its revision window report their archive calls.
inline constexpr TakingsPositions TakingsEntryPositions{
    .document = {.journal = {.entryNumberRead = 284, .lineCounter = {288, 289}, .accountLookup = 290, .lineInsert = 291,
                             .rowCounter = {298, 299}, .rowInsert = 300, .unlock = 301, .commit = 608, .firstReversal = {},
                             .reversal = {}},
                 .registerLines = {.counter = {295, 296}, .insert = 297}},
    .numberRead = 274,
    .numberRaise = {2451, 2451},
};
// Unlike the entry table, this one also fills the positions for reading and deleting the old
// lines. The counter positions stay empty because a revision, having its old register key, raises
// no counter.
inline constexpr TakingsPositions RevisedTakingsPositions{
    .document = {.journal = {.entryNumberRead = 492, .lineCounter = {496, 497}, .accountLookup = 498, .lineInsert = 499,
                             .rowCounter = {506, 507}, .rowInsert = 508, .unlock = 509, .commit = 609, .firstLineRead = 510,
                             .firstAccountRead = 512, .accountRead = 514, .firstLineDelete = 513, .lineDelete = 515,
                             .firstReversal = {}, .reversal = {}},
                 .registerLines = {.counter = {503, 504}, .insert = 505, .firstDelete = 516, .nextDelete = 517},
                 .partyRead = 511},
    .numberRead = 0,
    .numberRaise = {},
};
