#pragma once

#include "core/money/Money.h"

#include <span>

// The rules by which an entry balances. Each takes the debits and the credits of the entry's
// rows, turns every amount to four decimals (FourDecimalAmount::fromDouble), sums both sides
// exactly and gives the difference that refuses the entry, without sign and as its message shows
// it; zero when the entry balances.
using BalanceRule = FourDecimalAmount (*)(std::span<const double> debits, std::span<const double> credits);

// Any difference refuses the entry, also one below half a cent.
FourDecimalAmount ImbalanceToFourDecimals(std::span<const double> debits, std::span<const double> credits);

// The difference is taken to the cent, halves up: one below half a cent balances, and a refused
// entry shows the cents (0,005 shows as 0,01).
FourDecimalAmount ImbalanceToTheCent(std::span<const double> debits, std::span<const double> credits);

// The running balance of a day of the journal: `balance` plus the debit minus the credit, each
// taken to four decimals, summed exactly and signed (positive when the debits exceed the credits),
// so that a day whose amounts cancel out is exactly zero. Saturates at the ends of the range.
FourDecimalAmount AddToDayBalance(FourDecimalAmount balance, double debit, double credit);
