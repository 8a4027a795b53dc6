#pragma once

// Writes `value` into member `member` (1..12 the periods, 13 the previous year's credit) of the
// year's VAT balances, record "1" of "si", as one unit of work under the record's lock: the record
// is read afresh under the lock, so a balance another copy stored meanwhile is kept. A record that
// cannot be read is not written. Failures are reported; returns whether the value was stored.
bool StoreDefinitiveBalance(int member, double value);
