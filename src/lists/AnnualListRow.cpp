#include "lists/AnnualListRow.h"

#include "core/money/SettlementMoney.h"

qint64 ListAmountInWholeEuros(Money total)
{
    return WholeEurosHalfUp(CentsToFourDecimal(total)).units() / 10000;
}

QString AmountCellText(qint64 wholeEuros)
{
    return wholeEuros < 0 ? QString::number(wholeEuros) : QLatin1Char(' ') + QString::number(wholeEuros);
}
