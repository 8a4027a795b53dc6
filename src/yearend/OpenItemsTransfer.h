#pragma once

#include <functional>

enum class OpenItemsTransferOutcome {
    Transferred,
    NoPreviousYear,  // the previous year's year status does not open
    AlreadyDone,     // the chosen year's status marks the transfer as made
    Failed,          // reported once; nothing was written
};

// What stops a transfer before the user is asked to confirm it: nothing (Transferred), a missing
// previous year or a transfer made already.
OpenItemsTransferOutcome OpenItemsTransferRefusal();

// What the transfer carried.
struct OpenItemsTransferCounts {
    int lines = 0;
    int customerDueDates = 0;
    int supplierDueDates = 0;
};

// Carries the open items of the previous year into the chosen year, once:
// - journal lines: the previous journal is read in the order of the open-item references (from
//   "0" on, so lines without a reference stay behind); a reference's lines on customers,
//   suppliers and agents of the chosen year's chart form its group, and a group whose debits and
//   credits (to four decimals) do not balance is carried whole, each line as an entry of its own
//   under the chosen year's next "mc", with the old line's members but the entry number (members
//   14 and 15 copied, 16 empty). They are written, not posted: the opening balances hold them;
// - due dates: the unsettled ones of the customers' direct-remittance schedule and of the
//   supplier schedule, under the next "scaclird" and "scafornrd" (the bank-receipt schedule stays);
// - the year status marks the transfer as made.
// All of it in one unit of work under the posting locks of both years, the older first, and the
// locks of the two due-date counters: everything, or after a failure (reported once) nothing.
// `counts` receives what was carried.
OpenItemsTransferOutcome TransferOpenItems(OpenItemsTransferCounts* counts = nullptr);
