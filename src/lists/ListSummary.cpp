/*
 * Computes the totals and the repeated VAT numbers of the yearly lists from their cell texts
 * alone. Nothing is kept between calls, so a summary is true only for the lists as they were when
 * it was made.
 */
#include "lists/ListSummary.h"

#include "core/text/NumericText.h"

#include <QHash>

namespace {

template <std::size_t N>
void addCells(const AnnualList& list, std::array<FourDecimalAmount, N>& sums)
{
    for (const AnnualListRow& row : list)
        for (std::size_t i = 0; i < N; ++i) {
            const int cell = FirstAmountCell + int(i);
            // A row with too few cells adds nothing for the missing ones.
            if (cell < row.cells.size())
                sums[i] += FourDecimalAmount::fromDouble(LeadingNumberValue(row.cells[cell]));
        }
}

} // namespace

ListSummary RefreshListSummary(const AnnualList& customers, const AnnualList& suppliers)
{
    ListSummary summary;
    summary.customerCount = int(customers.size());
    addCells(customers, summary.customerSums);
    summary.supplierCount = int(suppliers.size());
    addCells(suppliers, summary.supplierSums);
    return summary;
}

QString DuplicateVatNumbers(const AnnualList& list)
{
    QHash<QString, int> rowsOf;
    for (const AnnualListRow& row : list)
        if (row.cells.size() > 1 && !row.cells[1].isEmpty())
            ++rowsOf[row.cells[1]];
    QString duplicates;
    // A second pass, since the first row of a repeated number is known as such only once all rows
    // are counted. A number on two rows comes out twice.
    for (const AnnualListRow& row : list)
        if (row.cells.size() > 1 && !row.cells[1].isEmpty() && rowsOf.value(row.cells[1]) > 1)
            duplicates += QLatin1Char(' ') + row.cells[1];
    return duplicates;
}
