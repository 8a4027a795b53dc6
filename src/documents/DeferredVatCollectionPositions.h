#pragma once

#include "documents/DeferredVatCollection.h"

// Where the collection of deferred-VAT invoices reports its archive calls.
inline constexpr DeferredVatCollectionPositions DeferredVatCollectionSites{
    .journal = {.entryNumberRead = 1321, .lineCounter = {1321, 1322}, .accountLookup = 1323, .lineInsert = 1324,
                .rowCounter = {1325, 1326}, .rowInsert = 1327, .unlock = 1328, .commit = 1329, .firstReversal = {}, .reversal = {}},
    .recordRead = 1330,
    .recordWrite = 1331,
    .itemRead = 1332,
    .itemWrite = 1333,
};
