#pragma once

#include "documents/DocumentPosting.h"

// Where the sales invoice windows and their revision windows report their archive calls.
inline constexpr DocumentPositions SalesInvoicePositions{
    .journal = {.entryNumberRead = 233, .lineCounter = {233, 234}, .accountLookup = 235, .lineInsert = 236,
                .rowCounter = {247, 248}, .rowInsert = 250, .unlock = 251, .commit = 249, .firstReversal = {}, .reversal = {}},
    .registerLines = {.counter = {244, 245}, .insert = 246},
};
inline constexpr DocumentPositions RevisedSalesInvoicePositions{
    .journal = {.entryNumberRead = 575, .lineCounter = {575, 576}, .accountLookup = 577, .lineInsert = 578,
                .rowCounter = {589, 590}, .rowInsert = 591, .unlock = 592, .commit = 603, .firstLineRead = 593,
                .firstAccountRead = 595, .accountRead = 597, .firstLineDelete = 596, .lineDelete = 598, .firstReversal = {},
                .reversal = {}},
    .registerLines = {.counter = {586, 587}, .insert = 588, .firstDelete = 599, .nextDelete = 600},
    .partyRead = 594,
    .remittanceDelete = 601,
    .bankReceiptDelete = 602,
};

// The deferred-VAT invoice reports as the ordinary one; its revision posts as the invoice window
// does and removes as the ordinary revision does. The record's counter "is" reports where "iv" does.
inline constexpr DeferredVatPositions DeferredVatRecordPositions{.counter = {244, 245}, .insert = 8246, .remove = 600};
inline constexpr DocumentPositions DeferredVatSalesInvoicePositions{
    .journal = SalesInvoicePositions.journal,
    .registerLines = SalesInvoicePositions.registerLines,
    .deferredVat = DeferredVatRecordPositions,
};
inline constexpr DocumentPositions RevisedDeferredVatSalesInvoicePositions{
    .journal = {.entryNumberRead = 233, .lineCounter = {233, 234}, .accountLookup = 235, .lineInsert = 236,
                .rowCounter = {247, 248}, .rowInsert = 250, .unlock = 251, .commit = 249, .firstLineRead = 593,
                .firstAccountRead = 595, .accountRead = 597, .firstLineDelete = 596, .lineDelete = 598, .firstReversal = {},
                .reversal = {}},
    .registerLines = {.counter = {244, 245}, .insert = 246, .firstDelete = 599, .nextDelete = 600},
    .deferredVat = DeferredVatRecordPositions,
    .partyRead = 594,
    .remittanceDelete = 601,
    .bankReceiptDelete = 602,
};
