/*
 * Restructures the sheet's contents by inserting, deleting, clearing and sorting. Insertions and
 * deletions turn the selection into a ReferenceShift, which moveCells applies to cells, formulas,
 * sizes and styles. Cells and formulas sit in two maps under the same cell key, so whatever moves
 * or drops one has to treat the other the same way. Moves and sorts rebuild the dependencies and
 * recalculate everything before they signal; clearing recalculates from the cleared keys.
 */
#include "core/sheet/SheetModel.h"

#include <algorithm>
#include <numeric>

namespace sheet {

namespace {

// Moves the keys of a per-row (per-column) map as whole rows (columns) are inserted or deleted.
template <typename Value>
void shiftLines(std::map<int, Value>& lines, const ReferenceShift& shift)
{
    // Filled aside, because a moved line may land on a number whose old entry is still to be
    // handled. The probe cell lies in column or row 1, which is inside the band since moveCells
    // calls this for whole lines only.
    std::map<int, Value> moved;
    for (const auto& [line, value] : lines) {
        const std::optional<std::pair<int, int>> to = shiftedCell(shift, shift.rows ? line : 1, shift.rows ? 1 : line);
        if (to)
            moved.emplace(shift.rows ? to->first : to->second, value);
    }
    lines.swap(moved);
}

// Modes 1 and 2 move only the rows or columns the selection spans, 3 whole rows, 4 whole columns;
// a negative count deletes. Inserting with rows 2 to 4 and columns 2 to 3 selected gives two
// columns at column 2 in mode 1, three rows at row 2 in mode 2.
ReferenceShift shiftFor(int mode, const CellRange& s, bool insert)
{
    const int rows = s.row2 - s.row1 + 1;
    const int cols = s.col2 - s.col1 + 1;
    switch (mode) {
    case 1: return {false, s.col1, insert ? cols : -cols, s.row1, s.row2};
    case 2: return {true, s.row1, insert ? rows : -rows, s.col1, s.col2};
    case 3: return {true, s.row1, insert ? rows : -rows, 1, MaxColumns};
    default: return {false, s.col1, insert ? cols : -cols, 1, MaxRows};
    }
}

// Judged by the band, not the mode: mode 1 on a selection of full columns counts as whole columns
// too, so widths and styles move with them.
bool wholeLines(const ReferenceShift& shift)
{
    return shift.bandFrom == 1 && shift.bandTo == (shift.rows ? MaxColumns : MaxRows);
}

} // namespace

bool SheetModel::moveCells(const ReferenceShift& shift)
{
    if (shift.count > 0) {
        // Cells pushed off the sheet would be lost: refuse the insertion instead.
        for (const auto& [key, cell] : m_cells)
            if (!shiftedCell(shift, keyRow(key), keyColumn(key)))
                return false;
    }
    std::map<quint64, Cell> cells;
    std::unordered_map<quint64, FormulaSlot> formulas;
    for (auto& [key, cell] : m_cells) {
        const std::optional<std::pair<int, int>> to = shiftedCell(shift, keyRow(key), keyColumn(key));
        if (!to)
            continue;
        const quint64 target = cellKey(to->first, to->second);
        // A formula is carried over only along with its cell; that of a deleted cell stays in the
        // old map and goes away with it.
        if (const auto f = m_formulas.find(key); f != m_formulas.end())
            formulas.emplace(target, std::move(f->second));
        cells.emplace(target, std::move(cell));
    }
    m_cells.swap(cells);
    m_formulas.swap(formulas);
    // Formulas in cells that stayed put are adjusted too, since they may refer to cells that
    // moved.
    for (auto& [key, slot] : m_formulas)
        slot.formula.shiftReferences(shift);
    if (wholeLines(shift)) {
        shiftLines(shift.rows ? m_rowHeights : m_columnWidths, shift);
        shiftLines(shift.rows ? m_rowStyles : m_columnStyles, shift);
    }
    rebuildDependencies();
    recalculateAll();
    emit sheetReset();
    emit sizesChanged();
    return true;
}

bool SheetModel::insertCells(int mode)
{
    if (mode < 1 || mode > 4)
        return false;
    return moveCells(shiftFor(mode, m_selection, true));
}

bool SheetModel::deleteCells(int mode)
{
    if (mode < 1 || mode > 4)
        return false;
    return moveCells(shiftFor(mode, m_selection, false));
}

// Clears contents and formats for `what` 1, formats only for 2, contents only for 3. Four
// coordinates of -1 mean the whole sheet; otherwise the two corners may come in any order.
bool SheetModel::clearCells(int row1, int col1, int row2, int col2, int what)
{
    if (what < 1 || what > 3)
        return false;
    const bool all = row1 == -1 && col1 == -1 && row2 == -1 && col2 == -1;
    if (!all && (!validCell(row1, col1) || !validCell(row2, col2)))
        return false;
    const CellRange range = all ? CellRange{1, 1, MaxRows, MaxColumns}
                                : CellRange{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    const bool values = what != 2;
    const bool formats = what != 3;
    // Keys are collected first because dropIfBlank can take cells out of the map that forEachCell
    // is walking.
    std::vector<quint64> keys;
    forEachCell(range, [&](quint64 key, Cell&) { keys.push_back(key); });
    for (quint64 key : keys) {
        Cell& cell = m_cells[key];
        if (values) {
            removeFormula(key);
            cell.kind = Cell::Kind::Empty;
            cell.text.clear();
            cell.number = 0;
        }
        if (formats)
            cell.style = 0;
        dropIfBlank(key);
    }
    // A column's style also serves cells not stored yet, so it goes only when the range covers the
    // full column. The empty() test ends the loop once no entry is left.
    if (formats && range.row1 == 1 && range.row2 == MaxRows)
        for (int col = range.col1; col <= range.col2 && !m_columnStyles.empty(); ++col)
            m_columnStyles.erase(col);
    if (formats && range.col1 == 1 && range.col2 == MaxColumns)
        for (int row = range.row1; row <= range.row2 && !m_rowStyles.empty(); ++row)
            m_rowStyles.erase(row);
    if (values)
        recalculate(keys);
    emit sheetReset();
    return true;
}

// Orders the rows (or columns) of the range by the key column (row), keeping equal ones in their
// order: numbers first, then texts without regard to case, then truth values and errors; empty
// keys go last whichever the direction. Only cells inside the range move.
bool SheetModel::sortRange(int row1, int col1, int row2, int col2, bool byRows, int key)
{
    if (!validCell(row1, col1) || !validCell(row2, col2) || key == 0)
        return false;
    const CellRange range{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    // The sign of the key gives the direction, its absolute value a column or row number of the
    // sheet, not an offset in the range. For columns 2 to 4, key -3 sorts descending by column 3,
    // and key 7 falls back to column 2.
    const bool descending = key < 0;
    int keyLine = std::abs(key);
    const int firstLine = byRows ? range.row1 : range.col1;
    const int lastLine = byRows ? range.row2 : range.col2;
    const int keyFirst = byRows ? range.col1 : range.row1;
    const int keyLast = byRows ? range.col2 : range.row2;
    if (keyLine < keyFirst || keyLine > keyLast)
        keyLine = keyFirst;

    const int count = lastLine - firstLine + 1;
    std::vector<CellValue> keys(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        keys[std::size_t(i)] = byRows ? cellValue(firstLine + i, keyLine) : cellValue(keyLine, firstLine + i);
    auto rank = [](const CellValue& v) {
        switch (v.kind) {
        case CellValue::Kind::Number: return 0;
        case CellValue::Kind::Text: return 1;
        case CellValue::Kind::Boolean: return 2;
        case CellValue::Kind::Error: return 3;
        case CellValue::Kind::Empty: break;
        }
        return 4;
    };
    auto compare = [&](const CellValue& a, const CellValue& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb)
            return ra < rb ? -1 : 1;
        if (ra == 1)
            return a.text.compare(b.text, Qt::CaseInsensitive);
        if (ra == 0 || ra == 2)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        return 0;
    };
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        const CellValue& a = keys[std::size_t(x)];
        const CellValue& b = keys[std::size_t(y)];
        const bool emptyA = a.kind == CellValue::Kind::Empty;
        const bool emptyB = b.kind == CellValue::Kind::Empty;
        // Empty keys are settled before the direction is applied, so a descending sort can't bring
        // them to the front. It does reverse the other kinds: errors, truth values, texts,
        // numbers.
        if (emptyA || emptyB)
            return !emptyA && emptyB;
        const int c = compare(a, b);
        return descending ? c > 0 : c < 0;
    });

    // Take the cells out of the range, then put each line back at its new place; formulas move
    // as copies do, their relative references following the line.
    struct Moving {
        int line;
        int across;
        Cell cell;
        std::optional<FormulaSlot> formula;
    };
    std::vector<Moving> moving;
    std::vector<quint64> taken;
    forEachCell(range, [&](quint64 k, Cell& cell) {
        const int row = keyRow(k);
        const int col = keyColumn(k);
        std::optional<FormulaSlot> formula;
        if (const auto f = m_formulas.find(k); f != m_formulas.end()) {
            formula = std::move(f->second);
            m_formulas.erase(f);
        }
        moving.push_back({byRows ? row : col, byRows ? col : row, std::move(cell), std::move(formula)});
        taken.push_back(k);
    });
    // The old entries must go before anything is put back, because emplace doesn't overwrite an
    // existing key. Erasing them inside forEachCell would break its iterator.
    for (quint64 k : taken)
        m_cells.erase(k);
    // Inverts the order, so that each old line finds its new place. Keys 30, 10, 20 in rows 2 to 4
    // give the order 1, 2, 0: row 2 goes to 4, row 3 to 2 and row 4 to 3.
    std::vector<int> newPlace(static_cast<std::size_t>(count));
    for (int position = 0; position < count; ++position)
        newPlace[std::size_t(order[std::size_t(position)])] = firstLine + position;
    for (Moving& m : moving) {
        const int line = newPlace[std::size_t(m.line - firstLine)];
        const int row = byRows ? line : m.across;
        const int col = byRows ? m.across : line;
        const quint64 target = cellKey(row, col);
        if (m.formula) {
            m.formula->formula.offsetReferences(byRows ? line - m.line : 0, byRows ? 0 : line - m.line);
            m_formulas.emplace(target, std::move(*m.formula));
        }
        m_cells.emplace(target, std::move(m.cell));
    }
    rebuildDependencies();
    recalculateAll();
    emit sheetReset();
    return true;
}

} // namespace sheet
