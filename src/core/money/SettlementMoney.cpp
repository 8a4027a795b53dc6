/*
 * Does the settlement's arithmetic on scaled integers, with a separate helper for each way of
 * rounding a half: upwards, away from zero or to even. The public functions choose the helper and
 * the step. Interest stays unrounded in hundred-millionths until toCents, so a debit and its
 * interest are rounded once, together.
 */
#include "core/money/SettlementMoney.h"

#include <cmath>

namespace {

constexpr qint64 UnitsPerCent = 100;
constexpr qint64 UnitsPerEuro = 10000;

// The greatest multiple of `step` not above `value` + `step` / 2.
qint64 floorHalfUp(qint64 value, qint64 step)
{
    const qint64 shifted = value + step / 2;
    qint64 quotient = shifted / step;
    // Division truncates towards zero, so a negative inexact quotient is lowered to reach the
    // floor: -10,51 euros shifts to -10,01 and gives -11, while -10,50 shifts to exactly -10.
    if (shifted % step != 0 && shifted < 0)
        --quotient;
    return quotient * step;
}

// a / divisor rounded half away from zero.
qint64 divideHalfAway(__int128 a, qint64 divisor)
{
    const __int128 magnitude = a < 0 ? -a : a;
    const __int128 quotient = (magnitude + divisor / 2) / divisor;
    return qint64(a < 0 ? -quotient : quotient);
}

// a / divisor rounded half to even.
qint64 divideHalfEven(__int128 a, qint64 divisor)
{
    const __int128 magnitude = a < 0 ? -a : a;
    __int128 quotient = magnitude / divisor;
    const __int128 rest = magnitude % divisor;
    // Doubling the rest finds the half without fractions: 25 / 10 stays 2, 35 / 10 becomes 4.
    if (2 * rest > divisor || (2 * rest == divisor && quotient % 2 != 0))
        ++quotient;
    return qint64(a < 0 ? -quotient : quotient);
}

} // namespace

double FourDecimalToDouble(FourDecimalAmount amount)
{
    return double(amount.units()) / double(UnitsPerEuro);
}

Money FourDecimalToCents(FourDecimalAmount amount)
{
    return Money::fromCents(divideHalfAway(amount.units(), UnitsPerCent));
}

FourDecimalAmount CentsToFourDecimal(Money amount)
{
    return FourDecimalAmount::fromUnits(amount.cents() * UnitsPerCent);
}

FourDecimalAmount WholeEurosHalfUp(FourDecimalAmount amount)
{
    return FourDecimalAmount::fromUnits(floorHalfUp(amount.units(), UnitsPerEuro));
}

FourDecimalAmount CentsHalfUp(FourDecimalAmount amount)
{
    return FourDecimalAmount::fromUnits(floorHalfUp(amount.units(), UnitsPerCent));
}

FourDecimalAmount ProRataShare(FourDecimalAmount purchaseVat, int percent, bool wholeEuros)
{
    FourDecimalAmount share = FourDecimalAmount::fromUnits(divideHalfEven(__int128(purchaseVat.units()) * percent, 100));
    // Rounding to the cent first can change the whole euros: 10,4950 becomes 10,50 and then 11,
    // where rounding it directly would give 10.
    share = CentsHalfUp(share);
    return wholeEuros ? WholeEurosHalfUp(share) : share;
}

Money VentilatedTax(double net, double ratePercent)
{
    const long double tax = static_cast<long double>(net) * ratePercent / 100;
    const long double billionths = std::nearbyintl(tax * 1e9L);
    // One cent is 1e7 billionths: 12,345 is 12345000000, and with half a cent added it floors to
    // 1235 cents.
    return Money::fromCents(static_cast<qint64>(std::floor((billionths + 5e6L) / 1e7L)));
}

ExactInterest ExactInterest::on(FourDecimalAmount debit, double percent)
{
    // units (1e-4) x hundredths of a percent (1e-2) / 100 gives hundred-millionths.
    ExactInterest interest;
    // 100 euros at 5 % is 1000000 x 500 = 500000000, which is 5 euros.
    interest.m_units = qint64(__int128(debit.units()) * std::llround(percent * 100));
    return interest;
}

ExactInterest ExactInterest::plus(FourDecimalAmount debit, ExactInterest interest)
{
    ExactInterest sum;
    // The debit is scaled from ten-thousandths to hundred-millionths before the two are added.
    sum.m_units = debit.units() * 10000 + interest.m_units;
    return sum;
}

Money ExactInterest::toCents() const
{
    return Money::fromCents(divideHalfAway(m_units, 1000000));
}

bool DebitReachesMinimum(FourDecimalAmount debit, double minimumDebit)
{
    // The debit is rounded before comparing, so 9,9950 reaches a minimum of 10.
    return FourDecimalToCents(debit) >= Money::fromDouble(minimumDebit);
}

bool DebitExceedsMinimum(FourDecimalAmount debit, double minimumDebit)
{
    // Likewise 10,0049 counts as 10,00 and does not exceed a minimum of 10.
    return FourDecimalToCents(debit) > Money::fromDouble(minimumDebit);
}
