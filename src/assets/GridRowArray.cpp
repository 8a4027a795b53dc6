/*
 * Keeps the plan's cells within bounds and turns them into numbers or into text with a decimal
 * comma. Both conversions read through GetItem, so a cell outside the grid counts as an empty one
 * and gives 0 or an empty text.
 */
#include "assets/GridRowArray.h"

#include <QRegularExpression>

QVariant GridRowArray::GetItem(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= Columns)
        return {};
    return m_rows[std::size_t(row)][std::size_t(column)];
}

void GridRowArray::SetItem(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= Columns)
        return;
    m_rows[std::size_t(row)][std::size_t(column)] = value;
}

double GridRowArray::number(int row, int column) const
{
    const QVariant cell = GetItem(row, column);
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int)
        return cell.toDouble();
    return ReadPlanCellText(cell.toString()).value_or(0);
}

QString GridRowArray::text(int row, int column) const
{
    const QVariant cell = GetItem(row, column);
    if (cell.typeId() == QMetaType::Double)
        return QString::number(cell.toDouble(), 'g', 15).replace(u'.', u',');
    return cell.toString();
}

std::optional<double> ReadPlanCellText(const QString& text)
{
    // Blanks around the figure are accepted, a thousands point is not: "1.234,5" does not match.
    // The pattern lets both digit groups be missing, so the test below has to turn away "", "-"
    // and ",".
    static const QRegularExpression number(QStringLiteral("^\\s*(-?)(\\d*)(?:,(\\d*))?\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    const QString digits = (match.captured(2).isEmpty() ? QStringLiteral("0") : match.captured(2)) + u'.'
                           + (match.captured(3).isEmpty() ? QStringLiteral("0") : match.captured(3));
    const double value = digits.toDouble();
    return match.captured(1).isEmpty() ? value : -value;
}
