/*
 * Keeps the selection and applies styles and sizes to the sheet. The setters for number formats,
 * alignment, borders, fills and font styles check their arguments, then pass a small change to
 * restyleSelection, which applies it to the current selection, so the selection must be set first.
 * Cells refer to styles by their index in a common table, and a change interns a new style instead
 * of editing a shared one. Sizes live in sparse maps, where a line without an entry has the
 * default.
 */
#include "core/sheet/SheetFonts.h"
#include "core/sheet/SheetModel.h"

#include <cmath>
#include <unordered_map>

namespace sheet {

// The active cell is the first corner given, not the top left one: selectRange(5, 3, 2, 1) selects
// rows 2 to 5 and columns 1 to 3 with the active cell at row 5, column 3.
bool SheetModel::selectRange(int row1, int col1, int row2, int col2)
{
    if (!validCell(row1, col1) || !validCell(row2, col2))
        return false;
    m_selection = {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    m_activeRow = row1;
    m_activeCol = col1;
    emit selectionChanged();
    return true;
}

bool SheetModel::setActiveCell(int row, int col)
{
    return selectRange(row, col, row, col);
}

// Moves the cursor without changing the selection; a cell outside the selection is refused.
bool SheetModel::moveActiveCell(int row, int col)
{
    if (!m_selection.contains(row, col))
        return false;
    m_activeRow = row;
    m_activeCol = col;
    emit selectionChanged();
    return true;
}

void SheetModel::activeCellPosition(int& row, int& col) const
{
    row = m_activeRow;
    col = m_activeCol;
}

bool SheetModel::selectionBounds(int index, int& row1, int& col1, int& row2, int& col2) const
{
    if (index != 0)
        return false;
    row1 = m_selection.row1;
    col1 = m_selection.col1;
    row2 = m_selection.row2;
    col2 = m_selection.col2;
    return true;
}

const CellStyle& SheetModel::styleAt(int row, int col) const
{
    // A stored cell's own style wins, even style 0; newCellStyle answers only where no cell is
    // stored.
    const Cell* cell = cellAt(row, col);
    return m_styles.at(cell ? cell->style : newCellStyle(row, col));
}

// Fills in the sheet's font where the style has no name or no positive size, so a change of the
// sheet's font reaches those cells without touching their styles.
CellStyle SheetModel::effectiveStyle(int row, int col) const
{
    CellStyle style = styleAt(row, col);
    if (style.fontName.isEmpty())
        style.fontName = m_fontName;
    if (style.fontSize <= 0)
        style.fontSize = m_fontSize;
    return style;
}

int SheetModel::shownAlignment(int row, int col) const
{
    const int horizontal = styleAt(row, col).horizontal;
    if (horizontal != Align::General)
        return horizontal;
    // General alignment goes by the value: numbers right, texts and empty cells left, truth values
    // and errors centred.
    switch (cellValue(row, col).kind) {
    case CellValue::Kind::Number: return Align::Right;
    case CellValue::Kind::Text:
    case CellValue::Kind::Empty: return Align::Left;
    default: return Align::Centre;
    }
}

// Gives the last column the cell's text may run into. A left-aligned text in column 2, with a
// filled cell in column 5 and lastCol 6, ends at 4. Cells that hold only a style don't stop it,
// but text centred across also needs its neighbours set to centre across.
int SheetModel::textRunEnd(int row, int col, int lastCol) const
{
    const int horizontal = shownAlignment(row, col);
    // A number stays in its own cell whatever its alignment, as in every spreadsheet.
    if ((horizontal != Align::Left && horizontal != Align::CentreAcross)
        || cellValue(row, col).kind == CellValue::Kind::Number)
        return col;
    int end = col;
    for (int next = col + 1; next <= lastCol; ++next) {
        const Cell* cell = cellAt(row, next);
        if (cell && cell->kind != Cell::Kind::Empty)
            break;
        if (horizontal == Align::CentreAcross && styleAt(row, next).horizontal != Align::CentreAcross)
            break;
        end = next;
    }
    return end;
}

// Relies on the keys being ordered by row, then column. The visitor must not erase the cell it is
// given, because the iterator steps on from it afterwards.
void SheetModel::forEachCellConst(const CellRange& range, const std::function<void(quint64, const Cell&)>& visit) const
{
    for (int row = range.row1; row <= range.row2; ++row) {
        auto it = m_cells.lower_bound(cellKey(row, range.col1));
        const quint64 end = cellKey(row, range.col2);
        for (; it != m_cells.end() && it->first <= end; ++it)
            visit(it->first, it->second);
        // Rows without cells are skipped at once: the map goes on at the next filled row.
        if (it == m_cells.end())
            break;
        // With the walk at row 1 and the next filled row 3, row becomes 2 and the loop's own step
        // makes it 3.
        const int next = keyRow(it->first);
        if (next > row + 1)
            row = next - 1;
    }
}

void SheetModel::forEachCell(const CellRange& range, const std::function<void(quint64, Cell&)>& visit)
{
    forEachCellConst(range, [&](quint64 key, const Cell& cell) { visit(key, const_cast<Cell&>(cell)); });
}

// Whole columns and whole rows keep their style as the style of cells still to come; other
// selections style every cell in them.
void SheetModel::restyleSelection(const std::function<void(CellStyle&)>& change)
{
    // Remembers which index each old style became, so `change` runs once per distinct style: 1000
    // cells sharing two styles need two calls. Its result must therefore depend on the style
    // alone, not on the cell.
    std::unordered_map<quint32, quint32> restyled;
    auto convert = [&](quint32 style) {
        const auto it = restyled.find(style);
        if (it != restyled.end())
            return it->second;
        CellStyle changed = m_styles.at(style);
        change(changed);
        const quint32 index = m_styles.intern(changed);
        restyled.emplace(style, index);
        return index;
    };
    const CellRange s = m_selection;
    const bool wholeColumns = s.row1 == 1 && s.row2 == MaxRows;
    const bool wholeRows = s.col1 == 1 && s.col2 == MaxColumns;
    if (wholeColumns || wholeRows) {
        // The right side of the assignment is evaluated first, so count still sees whether the
        // column had a style before [] adds an entry; without one the change starts from style 0.
        if (wholeColumns)
            for (int col = s.col1; col <= s.col2; ++col)
                m_columnStyles[col] = convert(m_columnStyles.count(col) ? m_columnStyles[col] : 0);
        if (wholeRows)
            for (int row = s.row1; row <= s.row2; ++row)
                m_rowStyles[row] = convert(m_rowStyles.count(row) ? m_rowStyles[row] : 0);
        // Stored cells carry their own style, which styleAt prefers to that of their line, so they
        // need the change as well.
        forEachCell(s, [&](quint64, Cell& cell) { cell.style = convert(cell.style); });
        emit sheetReset();
        return;
    }
    for (int row = s.row1; row <= s.row2; ++row)
        for (int col = s.col1; col <= s.col2; ++col) {
            Cell* cell = touch(row, col);
            cell->style = convert(cell->style);
        }
    emit cellsChanged(s);
}

QString SheetModel::selectionNumberFormat() const
{
    return styleAt(m_activeRow, m_activeCol).numberFormat;
}

bool SheetModel::setSelectionNumberFormat(const QString& format)
{
    if (!isKnownNumberFormat(format))
        return false;
    const QString stored = isGeneralFormat(format) ? GeneralFormat : format;
    restyleSelection([&](CellStyle& style) { style.numberFormat = stored; });
    return true;
}

bool SheetModel::setSelectionAlignment(int horizontal, bool wrap, int vertical, int rotation)
{
    if (horizontal < 1 || horizontal > 7 || vertical < 1 || vertical > 3 || rotation != 0)
        return false;
    restyleSelection([&](CellStyle& style) {
        style.horizontal = horizontal;
        style.wrap = wrap;
        style.vertical = vertical;
    });
    return true;
}

bool SheetModel::setSelectionBorder(int outline, int left, int right, int top, int bottom, int,
    int outlineColour, int leftColour, int rightColour, int topColour, int bottomColour)
{
    auto validLine = [](int line) {
        return line == -1 || line == Line::None || line == Line::Thin || line == Line::Medium || line == Line::Dotted
            || line == Line::Double;
    };
    if (!validLine(outline) || !validLine(left) || !validLine(right) || !validLine(top) || !validLine(bottom))
        return false;
    // The order left, right, top, bottom decides which index of borderStyle each line goes to; -1
    // leaves that line or colour as it was.
    const std::array<int, 4> lines{left, right, top, bottom};
    const std::array<int, 4> colours{leftColour, rightColour, topColour, bottomColour};
    restyleSelection([&](CellStyle& style) {
        for (int side = 0; side < 4; ++side) {
            if (lines[side] != -1)
                style.borderStyle[side] = lines[side];
            if (colours[side] != -1)
                style.borderColour[side] = colours[side];
        }
    });
    const CellRange s = m_selection;
    if (outline == -1 || (s.row1 == 1 && s.row2 == MaxRows) || (s.col1 == 1 && s.col2 == MaxColumns))
        return true;
    // Runs after the side lines, so the outline wins at the edge: for columns 2 to 4 with left
    // thin and outline medium, column 2 gets a medium left line while 3 and 4 keep thin ones. The
    // style is read anew on each call, so a corner keeps both its lines.
    auto outer = [&](int row, int col, int side) {
        Cell* cell = touch(row, col);
        CellStyle style = m_styles.at(cell->style);
        style.borderStyle[side] = outline;
        if (outlineColour != -1)
            style.borderColour[side] = outlineColour;
        cell->style = m_styles.intern(style);
    };
    for (int col = s.col1; col <= s.col2; ++col) {
        outer(s.row1, col, Top);
        outer(s.row2, col, Bottom);
    }
    for (int row = s.row1; row <= s.row2; ++row) {
        outer(row, s.col1, Left);
        outer(row, s.col2, Right);
    }
    // restyleSelection signalled before the outline was set, so the range is announced again.
    emit cellsChanged(s);
    return true;
}

bool SheetModel::setSelectionFill(int pattern, int foreground, int background)
{
    if (pattern < -1 || pattern > 1)
        return false;
    // A value of -1 keeps what the cell has. Colours are cut to their low 24 bits: 0x1FF0000
    // becomes 0xFF0000.
    restyleSelection([&](CellStyle& style) {
        if (pattern != -1)
            style.fillPattern = pattern;
        if (foreground != -1)
            style.fillForeground = foreground & 0xFFFFFF;
        if (background != -1)
            style.fillBackground = background & 0xFFFFFF;
    });
    return true;
}

bool SheetModel::setSelectionFontStyle(const QString& name, double size, bool bold, bool italic, bool underline,
    bool strikeout, int colour, bool, bool)
{
    if (size > 409)
        return false;
    // An empty name, a size of 0 or less and a colour of -1 keep what each cell has, but the four
    // flags are written regardless, so a mixed selection ends up uniform in them.
    restyleSelection([&](CellStyle& style) {
        if (!name.isEmpty())
            style.fontName = name;
        if (size > 0)
            style.fontSize = size;
        style.bold = bold;
        style.italic = italic;
        style.underline = underline;
        style.strikeout = strikeout;
        if (colour != -1)
            style.fontColour = colour & 0xFFFFFF;
    });
    return true;
}

// Changes the sheet's own font, which effectiveStyle fills in, and not the styles of the selected
// cells. The size test is phrased so that NaN fails it too.
bool SheetModel::setSelectionFont(const QString& name, double size)
{
    if (name.trimmed().isEmpty() || !(size > 0 && size <= 409))
        return false;
    m_fontName = name;
    m_fontSize = size;
    emit sheetReset();
    return true;
}

namespace {

// Sizes of lines `first` to `last` (valid numbers for rows or columns), or their default again.
bool setSizes(std::map<int, int>& sizes, int first, int last, int limit, int size, bool defaultSize)
{
    // Checked in full before the first write, so a refused call changes nothing. The size is not
    // looked at when the default is asked for.
    if (first < 1 || last > limit || first > last || (!defaultSize && (size <= 0 || size > MaxSize)))
        return false;
    for (int line = first; line <= last; ++line) {
        if (defaultSize)
            sizes.erase(line);
        else
            sizes[line] = size;
    }
    return true;
}

} // namespace

bool SheetModel::setColumnWidths(int col1, int col2, int width, bool defaultWidth)
{
    if (!setSizes(m_columnWidths, col1, col2, MaxColumns, width, defaultWidth))
        return false;
    emit sizesChanged();
    return true;
}

bool SheetModel::setRowHeights(int row1, int row2, int height, bool defaultHeight)
{
    if (!setSizes(m_rowHeights, row1, row2, MaxRows, height, defaultHeight))
        return false;
    emit sizesChanged();
    return true;
}

int SheetModel::columnWidthAt(int col) const
{
    const auto it = m_columnWidths.find(col);
    return it == m_columnWidths.end() ? DefaultColumnWidth : it->second;
}

int SheetModel::rowHeightAt(int row) const
{
    const auto it = m_rowHeights.find(row);
    return it == m_rowHeights.end() ? DefaultRowHeight : it->second;
}

// Each column as wide as its widest shown text in the range, and a little margin; columns with
// no text there keep their width.
bool SheetModel::autoFitColumnWidths(int row1, int col1, int row2, int col2, bool)
{
    if (!validCell(row1, col1) || !validCell(row2, col2))
        return false;
    const CellRange range{std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
    constexpr int MarginTwips = 120;
    std::map<int, double> widest;
    // One measure per style index is enough, because the effective font of a stored cell depends
    // only on that index and the sheet's font.
    std::unordered_map<quint32, TextMeasure> measures;
    forEachCell(range, [&](quint64 key, Cell& cell) {
        const int row = keyRow(key);
        const int col = keyColumn(key);
        const QString text = cellText(row, col);
        if (text.isEmpty())
            return;
        auto measure = measures.find(cell.style);
        if (measure == measures.end())
            measure = measures.emplace(cell.style, TextMeasure(effectiveStyle(row, col))).first;
        double& width = widest[col];
        width = std::max(width, measure->second.width(text));
    });
    // Points become twips at 20 to the point, rounded up: 50.25 points give 1005, and 1125 with
    // the margin, unless MaxSize is smaller.
    for (const auto& [col, points] : widest)
        m_columnWidths[col] = std::min(MaxSize, int(std::ceil(points * 20)) + MarginTwips);
    emit sizesChanged();
    return true;
}

} // namespace sheet
