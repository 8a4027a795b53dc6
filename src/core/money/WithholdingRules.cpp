#include "core/money/WithholdingRules.h"

namespace {

// a / b rounded to the nearest integer, halves to the even one; b > 0.
qint64 divideHalfToEven(__int128 a, __int128 b)
{
    __int128 quotient = a / b;
    __int128 remainder = a % b;
    if (remainder < 0) {
        remainder += b;
        quotient -= 1;
    }
    const __int128 twice = remainder * 2;
    if (twice > b || (twice == b && (quotient & 1) != 0))
        quotient += 1;
    return qint64(quotient);
}

// Floor division; b > 0.
qint64 floorDivide(qint64 a, qint64 b)
{
    const qint64 quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

} // namespace

Money WithholdingAmount(double subject, double ratePercent)
{
    // Both figures in ten-thousandths: their product is in 10^-8 euros per percent, and x in
    // ten-thousandths of a euro is that product divided by 10^6.
    const __int128 product = __int128(FourDecimalAmount::fromDouble(subject).units())
                             * __int128(FourDecimalAmount::fromDouble(ratePercent).units());
    const qint64 x = divideHalfToEven(product, 1'000'000);
    return Money::fromCents(floorDivide(x + 50, 100));
}

Money WithholdingAmountPaid(Money subject, Money notSubject, Money withholding)
{
    return notSubject + subject - withholding;
}
