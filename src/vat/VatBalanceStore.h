#pragma once

// Writes `value` into member `member` (1..12 the periods, 13 the previous year's credit) of the
// year's VAT balances, record "1" of "si", as one unit of work under the record's lock: the record
// is read afresh under the lock, so a balance another copy stored meanwhile is kept. A record that
// cannot be read is not written. Failures are reported; returns whether the value was stored.
bool StoreDefinitiveBalance(int member, double value);

// A settlement stored for good: its balance stored as StoreDefinitiveBalance does and, in the same
// unit of work, the months up to `lastMonth` (1..12) closed to registrations and cancellations.
bool StoreSettlementForGood(int member, double value, int lastMonth);

struct SettlementRequest;

// A balance typed by hand is stored as StoreDefinitiveBalance stores it, under the posting lock, and
// refused at once while another copy's definitive settlement holds its months (VatBalancesOpenToChange).

// The credit carried from the previous year, typed by hand: member 13.
bool StorePreviousYearCredit(double credit);
// The balance of a month (member 1..12) or of a quarter (member 1..4), typed by hand.
bool ChangePeriodBalance(const SettlementRequest& period, double balance);
