#include "lists/AnnualListRow.h"

QString AmountCellText(qint64 wholeEuros)
{
    return wholeEuros < 0 ? QString::number(wholeEuros) : QLatin1Char(' ') + QString::number(wholeEuros);
}
