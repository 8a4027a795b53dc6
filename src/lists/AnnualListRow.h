#pragma once

#include "core/money/Money.h"

#include <QString>
#include <QStringList>
#include <vector>

// One row of the yearly customer list or supplier list: the cell texts as the list shows them
// (cell 0 the name with every "&" doubled, 1 the VAT number, 2 the tax code, then the amounts and
// a last empty cell) and the account code behind it, which the list does not show.
struct AnnualListRow {
    QStringList cells;
    QString accountCode;

    friend bool operator==(const AnnualListRow&, const AnnualListRow&) = default;
};

using AnnualList = std::vector<AnnualListRow>;

enum class AnnualListKind { Customers, Suppliers };

// The amount cells of a row: 3 to 7 for customers, 3 to 8 for suppliers.
constexpr int FirstAmountCell = 3;
constexpr int AmountCellCount(AnnualListKind kind)
{
    return kind == AnnualListKind::Customers ? 5 : 6;
}

// A name's yearly total in whole euros, halves going up (2,5 gives 3, -2,5 gives -2).
qint64 ListAmountInWholeEuros(Money total);

// A whole amount as an amount cell holds it: a blank before zero or a positive amount, "-" before a
// negative one, no separators (" 1250", " 0", "-3").
QString AmountCellText(qint64 wholeEuros);
