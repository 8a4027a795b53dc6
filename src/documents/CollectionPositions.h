/*
 * Gives each window its own numbers for the archive calls made while posting, so that a reported
 * number leads back to one window and one kind of step. The posting code receives one of these
 * tables and passes the numbers on with its calls. The tables start twenty apart and follow one
 * layout: the line insert is 1204 in the first and 1224 in the second. Designated initialisers
 * must follow the order in which the members are declared.
 */
#pragma once

#include "documents/CollectionPosting.h"

// Where the collection, payment and on-account windows report their archive calls.
inline constexpr CollectionPositions CustomerCollectionPositions{
    .journal = {.entryNumberRead = 1201, .lineCounter = {1201, 1202}, .accountLookup = 1203, .lineInsert = 1204,
                .rowCounter = {1205, 1206}, .rowInsert = 1207, .unlock = 1208, .commit = 1209, .firstReversal = {}, .reversal = {}},
    .itemRead = 1210,
    .itemWrite = 1211,
};
// The item read number serves several steps: the check before the unit, the search for typed rows'
// items and the locked second read.
inline constexpr CollectionPositions SupplierPaymentPositions{
    .journal = {.entryNumberRead = 1221, .lineCounter = {1221, 1222}, .accountLookup = 1223, .lineInsert = 1224,
                .rowCounter = {1225, 1226}, .rowInsert = 1227, .unlock = 1228, .commit = 1229, .firstReversal = {}, .reversal = {}},
    .itemRead = 1230,
    .itemWrite = 1231,
};
// On account, the item write stores the residual and new due date, not a settlement.
inline constexpr CollectionPositions OnAccountCollectionPositions{
    .journal = {.entryNumberRead = 1241, .lineCounter = {1241, 1242}, .accountLookup = 1243, .lineInsert = 1244,
                .rowCounter = {1245, 1246}, .rowInsert = 1247, .unlock = 1248, .commit = 1249, .firstReversal = {}, .reversal = {}},
    .itemRead = 1250,
    .itemWrite = 1251,
};
inline constexpr CollectionPositions OnAccountPaymentPositions{
    .journal = {.entryNumberRead = 1261, .lineCounter = {1261, 1262}, .accountLookup = 1263, .lineInsert = 1264,
                .rowCounter = {1265, 1266}, .rowInsert = 1267, .unlock = 1268, .commit = 1269, .firstReversal = {}, .reversal = {}},
    .itemRead = 1270,
    .itemWrite = 1271,
};
// The revision windows: the journal's calls only, the due dates being neither read nor written.
inline constexpr CollectionPositions CustomerCollectionRevisionPositions{
    .journal = {.entryNumberRead = 1281, .lineCounter = {1281, 1282}, .accountLookup = 1283, .lineInsert = 1284,
                .rowCounter = {1285, 1286}, .rowInsert = 1287, .unlock = 1288, .commit = 1289, .firstLineRead = 1290,
                .firstAccountRead = 1291, .accountRead = 1292, .firstLineDelete = 1293, .lineDelete = 1294, .firstReversal = {},
                .reversal = {}},
};
// The item positions are left out and keep their defaults, so this table does not suit
// PostCollection or PostOnAccount, which report item calls.
inline constexpr CollectionPositions SupplierPaymentRevisionPositions{
    .journal = {.entryNumberRead = 1301, .lineCounter = {1301, 1302}, .accountLookup = 1303, .lineInsert = 1304,
                .rowCounter = {1305, 1306}, .rowInsert = 1307, .unlock = 1308, .commit = 1309, .firstLineRead = 1310,
                .firstAccountRead = 1311, .accountRead = 1312, .firstLineDelete = 1313, .lineDelete = 1314, .firstReversal = {},
                .reversal = {}},
};
