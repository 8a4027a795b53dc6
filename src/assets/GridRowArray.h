#pragma once

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// The rows of a depreciation plan as its grid shows and edits them: one row per year, columns 0 to
// 11, each cell empty, a text or a number (a double, as the asset record keeps it). Cells the user
// typed into hold the typed text ("12,5", "-10").
class GridRowArray {
public:
    static constexpr int Columns = 12;

    GridRowArray() { Redimension(0); }

    QVariant GetItem(int row, int column) const;
    void SetItem(int row, int column, const QVariant& value);
    // No rows at all.
    void ClearItems() { m_rows.clear(); }
    // Rows 0 to `lastRow`: rows that stay keep their cells, new rows are empty.
    void Redimension(int lastRow) { m_rows.resize(std::size_t(lastRow + 1)); }

    int rowCount() const { return int(m_rows.size()); }
    int lastPlanRow() const { return rowCount() - 1; }

    // A cell read as a number: a number as it is, a text written with a decimal comma ("12,5",
    // "-10"); an empty cell, or a text that is no number (a lone "-" or ","), counts as 0.
    double number(int row, int column) const;
    // A cell as text: a number as its shortest decimal form with a comma.
    QString text(int row, int column) const;

private:
    std::vector<std::array<QVariant, Columns>> m_rows;
};

// A rate or amount typed into a plan cell, with the comma before the decimals; none when the text
// is no number.
std::optional<double> ReadPlanCellText(const QString& text);
