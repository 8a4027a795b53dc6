#include "core/money/Money.h"

#include "core/money/DecimalDigits.h"

#include <limits>

namespace {

// Digits of a DecimalDigits as one signed integer in units of its last decimal; saturates.
qint64 scaledValue(const DecimalDigits& digits)
{
    const QString all = digits.integerDigits + digits.fractionDigits;
    bool ok = false;
    const qint64 magnitude = all.toLongLong(&ok);
    if (!ok)
        return digits.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return digits.negative ? -magnitude : magnitude;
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
    return Money(scaledValue(DecimalDigits::fromDouble(euros, 2)));
}

FourDecimalAmount FourDecimalAmount::fromDouble(double euros)
{
    return FourDecimalAmount(scaledValue(DecimalDigits::fromDouble(euros, 4, HalfRounding::ToEven)));
}

Money VatAmount(Money taxable, double ratePercent)
{
    const qint64 rateTenThousandths = scaledValue(DecimalDigits::fromDouble(ratePercent, 4));
    return Money::fromCents(mulDivHalfAway(taxable.cents(), rateTenThousandths, 100 * 10000));
}

ExtractedVat ExtractVat(Money gross, double ratePercent)
{
    const bool negative = gross < Money();
    const Money magnitude = negative ? -gross : gross;
    const qint64 rateTenThousandths = scaledValue(DecimalDigits::fromDouble(ratePercent, 4));
    Money net = Money::fromCents(mulDivHalfAway(magnitude.cents(), 100 * 10000, 100 * 10000 + rateTenThousandths));
    if (net + VatAmount(net, ratePercent) - magnitude == Money::fromCents(1))
        net -= Money::fromCents(1);
    const ExtractedVat split{net, magnitude - net};
    return negative ? ExtractedVat{-split.net, -split.vat} : split;
}
