#include "lists/AnnualListRow.h"

qint64 ListAmountInWholeEuros(Money total)
{
    // Worked on the cents themselves, so that no amount overflows on its way to whole euros.
    qint64 euros = total.cents() / 100;
    qint64 cents = total.cents() % 100;
    if (cents < 0) {
        --euros;
        cents += 100;
    }
    return cents >= 50 ? euros + 1 : euros;
}

QString AmountCellText(qint64 wholeEuros)
{
    return wholeEuros < 0 ? QString::number(wholeEuros) : QLatin1Char(' ') + QString::number(wholeEuros);
}
