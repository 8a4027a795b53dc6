#pragma once

#include "core/records/VatRecords.h"

#include <optional>

// Books settled for good before the counter "liqiva" was kept. Such a settlement left only its
// balance, in the element of its period of the year's VAT balances (record "1" of "si"): element m
// for month m, element q for quarter q. An element that is not zero tells that its period was
// settled for good and closes the months up to it; a zero one (a debit paid, a zero balance, or a
// balance typed by hand as zero) cannot be told from a period never settled and closes nothing by
// itself. Elements 1 to 4 may stand for months or for quarters: element q counts as quarter q from
// the first day of the second month after the quarter (by then a monthly settler has settled the
// quarter's months too), as month q before that, so that no month is closed that was not settled.
// So the months closed depend on today's date, and assume settlements made in time: a monthly
// settler more than a month late finds months of a quarter closed that it has not settled yet. A
// balance typed by hand that is not zero closes its period as a settlement does.

// The last month (0 for none) the elements of `balances` close for the working year, as of today.
int MonthSettledByBalances(VatBalanceRecord balances);

// The same, read from the year's VAT balances: 0 when the year has none; nothing when they could
// not be read (reported).
std::optional<int> ReadMonthSettledByBalances();
