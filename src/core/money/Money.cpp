#include "core/money/Money.h"

#include "core/money/DecimalDigits.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

// The figures as one signed integer in units of their last decimal; saturates.
qint64 scaledValue(const DecimalFigures& figures)
{
    const quint64 limit = quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (int i = 0; i < figures.integerLength + figures.decimals; ++i) {
        const quint64 digit = quint64(figures.digits[std::size_t(i)] - '0');
        if (magnitude > (limit - digit) / 10)
            return figures.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        magnitude = magnitude * 10 + digit;
    }
    return figures.negative ? -qint64(magnitude) : qint64(magnitude);
}

// The cents of an amount that is exactly the double nearest to a figure in cents, as nearly every
// stored amount is: the figures' rounding then keeps those cents as they are.
std::optional<qint64> exactCents(double euros)
{
    if (!(std::fabs(euros) < 1e13))
        return std::nullopt;
    const auto cents = static_cast<qint64>(std::llround(euros * 100));
    if (static_cast<double>(cents) / 100 != euros)
        return std::nullopt;
    return cents;
}

// a * b / divisor, rounded half away from zero.
qint64 mulDivHalfAway(qint64 a, qint64 b, qint64 divisor)
{
    const __int128 product = __int128(a) * b;
    const __int128 magnitude = product < 0 ? -product : product;
    const __int128 quotient = (magnitude + divisor / 2) / divisor;
    return qint64(product < 0 ? -quotient : quotient);
}

} // namespace

Money Money::fromDouble(double euros)
{
    if (const auto cents = exactCents(euros))
        return Money(*cents);
    return Money(scaledValue(DecimalFigures::fromDouble(euros, 2)));
}

FourDecimalAmount FourDecimalAmount::fromDouble(double euros)
{
    if (const auto cents = exactCents(euros))
        return FourDecimalAmount(*cents * 100);
    return FourDecimalAmount(scaledValue(DecimalFigures::fromDouble(euros, 4, HalfRounding::ToEven)));
}

Money VatAmount(Money taxable, double ratePercent)
{
    const qint64 rateTenThousandths = scaledValue(DecimalFigures::fromDouble(ratePercent, 4));
    return Money::fromCents(mulDivHalfAway(taxable.cents(), rateTenThousandths, 100 * 10000));
}

ExtractedVat ExtractVat(Money gross, double ratePercent)
{
    const bool negative = gross < Money();
    const Money magnitude = negative ? -gross : gross;
    const qint64 rateTenThousandths = scaledValue(DecimalFigures::fromDouble(ratePercent, 4));
    Money net = Money::fromCents(mulDivHalfAway(magnitude.cents(), 100 * 10000, 100 * 10000 + rateTenThousandths));
    if (net + VatAmount(net, ratePercent) - magnitude == Money::fromCents(1))
        net -= Money::fromCents(1);
    const ExtractedVat split{net, magnitude - net};
    return negative ? ExtractedVat{-split.net, -split.vat} : split;
}
