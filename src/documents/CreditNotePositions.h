#pragma once

#include "documents/DocumentPosting.h"

// Where the customer credit note window and its revision window report their archive calls. The
// engine advances "mc" for every line at the positions of the customer line.
inline constexpr DocumentPositions CustomerCreditNotePositions{
    .journal = {.entryNumberRead = 303, .lineCounter = {303, 304}, .accountLookup = 305, .lineInsert = 306,
                .rowCounter = {317, 318}, .rowInsert = 319, .unlock = 320, .commit = 306, .firstReversal = {}, .reversal = {}},
    .registerLines = {.counter = {314, 315}, .insert = 316},
};
inline constexpr DocumentPositions RevisedCustomerCreditNotePositions{
    .journal = {.entryNumberRead = 519, .lineCounter = {519, 520}, .accountLookup = 521, .lineInsert = 522,
                .rowCounter = {533, 534}, .rowInsert = 535, .unlock = 536, .commit = 522, .firstLineRead = 537,
                .firstAccountRead = 539, .accountRead = 541, .firstLineDelete = 540, .lineDelete = 542, .firstReversal = {},
                .reversal = {}},
    .registerLines = {.counter = {530, 531}, .insert = 532, .firstDelete = 543, .nextDelete = 544},
    .partyRead = 538,
    .remittanceDelete = 601,
    .bankReceiptDelete = 602,
};
