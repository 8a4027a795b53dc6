/*
 * Tests whether an entry's debits and credits balance, and keeps a running day balance. Both
 * imbalance rules share one absolute difference in ten-thousandths and part only in whether it is
 * then rounded to the cent. Results are clamped into the 64-bit range on the way out.
 */
#include "core/money/BalanceRules.h"

#include <limits>

namespace {

// |sum of debits - sum of credits| in ten-thousandths, summed wide so that no sum overflows.
__int128 absoluteDifference(std::span<const double> debits, std::span<const double> credits)
{
    __int128 difference = 0;
    for (double debit : debits)
        difference += FourDecimalAmount::fromDouble(debit).units();
    for (double credit : credits)
        difference -= FourDecimalAmount::fromDouble(credit).units();
    return difference < 0 ? -difference : difference;
}

FourDecimalAmount saturated(__int128 units)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    return FourDecimalAmount::fromUnits(units > largest ? largest : units < smallest ? smallest : qint64(units));
}

} // namespace

FourDecimalAmount ImbalanceToFourDecimals(std::span<const double> debits, std::span<const double> credits)
{
    return saturated(absoluteDifference(debits, credits));
}

FourDecimalAmount ImbalanceToTheCent(std::span<const double> debits, std::span<const double> credits)
{
    // The difference is never negative, so adding half a cent before the truncating division
    // rounds halves up: 49 units become 0 cents, 50 become 1.
    const __int128 cents = (absoluteDifference(debits, credits) + 50) / 100;
    return saturated(cents * 100);
}

FourDecimalAmount AddToDayBalance(FourDecimalAmount balance, double debit, double credit)
{
    // Widening the first operand makes the whole expression 128-bit, so saturated() sees the true
    // sum.
    return saturated(__int128(balance.units()) + FourDecimalAmount::fromDouble(debit).units()
                     - FourDecimalAmount::fromDouble(credit).units());
}
