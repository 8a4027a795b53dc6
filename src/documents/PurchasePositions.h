/*
 * Holds four sets of position numbers, for entering and for revising invoices and supplier credit
 * notes. The posting functions take one set and pass its numbers on with their archive calls. Some
 * numbers serve twice: accountLookup also marks the supplier look-up before the register lines,
 * and registerLines.insert the look-up of a taken protocol. The designated members must stay in
 * the order of their declaration.
 */
#pragma once

#include "documents/PurchasePosting.h"

// Where the purchase invoice and supplier credit note windows and their revision windows report
// their archive calls.
inline constexpr PurchasePositions PurchaseInvoicePositions{
    .journal = {.entryNumberRead = 252, .lineCounter = {257, 258}, .accountLookup = 259, .lineInsert = 260,
                .rowCounter = {269, 270}, .rowInsert = 271, .unlock = 272, .commit = 253, .firstReversal = {}, .reversal = {}},
    .registerLines = {.counter = {267, 268}, .insert = 268},
    .protocolRead = 274,
    .protocolRaise = {273, 273},
    .supplierRead = 0,
    .dueDateDelete = 0,
};
// protocolRaise is empty because a revision reserves with its own key, which turns the raising of
// the counter off.
inline constexpr PurchasePositions RevisedPurchaseInvoicePositions{
    .journal = {.entryNumberRead = 545, .lineCounter = {549, 550}, .accountLookup = 551, .lineInsert = 552,
                .rowCounter = {562, 563}, .rowInsert = 564, .unlock = 565, .commit = 604, .firstLineRead = 566,
                .firstAccountRead = 568, .accountRead = 570, .firstLineDelete = 569, .lineDelete = 571, .firstReversal = {},
                .reversal = {}},
    .registerLines = {.counter = {559, 560}, .insert = 561, .firstDelete = 572, .nextDelete = 573},
    .protocolRead = 0,
    .protocolRaise = {},
    .supplierRead = 567,
    .dueDateDelete = 574,
};
// supplierRead and dueDateDelete are used when a document is loaded, revised or removed, not when
// a new one is posted.
inline constexpr PurchasePositions SupplierCreditNotePositions{
    .journal = {.entryNumberRead = 321, .lineCounter = {325, 326}, .accountLookup = 327, .lineInsert = 328,
                .rowCounter = {338, 339}, .rowInsert = 340, .unlock = 341, .commit = 606, .firstReversal = {}, .reversal = {}},
    .registerLines = {.counter = {335, 336}, .insert = 337},
    .protocolRead = 343,
    .protocolRaise = {342, 342},
    .supplierRead = 0,
    .dueDateDelete = 0,
};
// firstDelete and nextDelete appear only in the revision sets, since a new document has no earlier
// register lines to remove.
inline constexpr PurchasePositions RevisedSupplierCreditNotePositions{
    .journal = {.entryNumberRead = 464, .lineCounter = {468, 469}, .accountLookup = 470, .lineInsert = 471,
                .rowCounter = {481, 482}, .rowInsert = 483, .unlock = 0, .commit = 607, .firstLineRead = 484,
                .firstAccountRead = 486, .accountRead = 488, .firstLineDelete = 487, .lineDelete = 489, .firstReversal = {},
                .reversal = {}},
    .registerLines = {.counter = {478, 479}, .insert = 480, .firstDelete = 490, .nextDelete = 491},
    .protocolRead = 0,
    .protocolRaise = {},
    .supplierRead = 485,
    .dueDateDelete = 574,
};
