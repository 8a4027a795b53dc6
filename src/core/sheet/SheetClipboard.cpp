/*
 * Puts the selected cells on the clipboard in two forms and pastes either of them at the active
 * cell. The program's own form is a binary stream: a version, the copied rectangle, then one
 * record per filled cell until the end, with its offset, kind, number, text and complete style.
 * The other is plain text with tabs and line breaks. Paste prefers the stream, moves its formulas
 * by the distance between source and target, and recalculates once at the end; plain text is
 * entered cell by cell as if typed.
 */
#include "core/sheet/SheetModel.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace sheet {

namespace {

// The clipboard format of our own sheets: the cells with formulas and styles, so that a copy
// within the program loses nothing; other programs read the plain text beside it.
const QString SheetMimeType = QStringLiteral("application/x-zelpa-sheet-cells");
// Paste refuses a stream with another number, so this must change whenever the order or type of
// the fields does.
constexpr qint32 FormatVersion = 1;

// readStyle must read these fields in the same order and widths; the stream has no field names, so
// a mismatch would shift everything after it.
void writeStyle(QDataStream& out, const CellStyle& s)
{
    out << s.fontName << s.fontSize << s.bold << s.italic << s.underline << s.strikeout << qint32(s.fontColour)
        << qint32(s.fillPattern) << qint32(s.fillForeground) << qint32(s.fillBackground);
    for (int side = 0; side < 4; ++side)
        out << qint32(s.borderStyle[side]) << qint32(s.borderColour[side]);
    out << qint32(s.horizontal) << s.wrap << qint32(s.vertical) << s.numberFormat;
}

CellStyle readStyle(QDataStream& in)
{
    CellStyle s;
    // The stream holds these as qint32, so they are read into variables of that type and then
    // assigned. After a short read they mean nothing: the caller checks the stream's status before
    // using the style.
    qint32 fontColour, pattern, foreground, background, horizontal, vertical;
    in >> s.fontName >> s.fontSize >> s.bold >> s.italic >> s.underline >> s.strikeout >> fontColour >> pattern
        >> foreground >> background;
    for (int side = 0; side < 4; ++side) {
        qint32 line, colour;
        in >> line >> colour;
        s.borderStyle[side] = line;
        s.borderColour[side] = colour;
    }
    in >> horizontal >> s.wrap >> vertical >> s.numberFormat;
    s.fontColour = fontColour;
    s.fillPattern = pattern;
    s.fillForeground = foreground;
    s.fillBackground = background;
    s.horizontal = horizontal;
    s.vertical = vertical;
    return s;
}

// Splits text copied from another program into lines and cells: tabs between cells, one line
// per row; a cell in double quotes may hold tabs, line breaks and doubled quotes.
std::vector<QStringList> splitTable(const QString& text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Looks one character ahead to tell a doubled quote, which stands for one, from the
            // closing quote: "a ""b""" becomes a "b".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == u'"' && cell.isEmpty()) {
            quoted = true;
        } else if (c == u'\t') {
            row << cell;
            cell.clear();
        } else if (c == u'\n' || c == u'\r') {
            // A carriage return followed by a line feed is one line break; counted apart, they
            // would put an empty row after each line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            row << cell;
            rows.push_back(row);
            row.clear();
            cell.clear();
        } else {
            cell += c;
        }
    }
    // Adds a last line that has no line break. Text ending in a break leaves both empty and gets
    // no extra row, while "a" and a tab still gives two cells, the second empty.
    if (!cell.isEmpty() || !row.isEmpty()) {
        row << cell;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

// The caller owns the returned object. The selection is first cut to the used area, and the
// rectangle written is the cut one, which paste uses for its size.
QMimeData* SheetModel::copySelection() const
{
    const CellRange s = clippedToUse(m_selection);
    QString text;
    QByteArray cells;
    QDataStream out(&cells, QIODevice::WriteOnly);
    out << FormatVersion << qint32(s.row1) << qint32(s.col1) << qint32(s.row2) << qint32(s.col2);
    for (int row = s.row1; row <= s.row2 && s.row1 <= s.row2; ++row) {
        for (int col = s.col1; col <= s.col2; ++col) {
            if (col > s.col1)
                text += u'\t';
            text += cellText(row, col);
        }
        text += u'\n';
    }
    // Keys sort by row and then column, so the walk starts at the first corner and stops after the
    // last row. Cells of those rows that lie outside the columns also come by and are skipped.
    // Empty positions have no record.
    for (auto it = m_cells.lower_bound(cellKey(s.row1, s.col1)); it != m_cells.end() && keyRow(it->first) <= s.row2; ++it) {
        const int row = keyRow(it->first);
        const int col = keyColumn(it->first);
        if (col < s.col1 || col > s.col2)
            continue;
        const Cell& cell = it->second;
        out << qint32(row - s.row1) << qint32(col - s.col1) << qint32(cell.kind) << cell.number
            << (cell.kind == Cell::Kind::Formula ? cellFormula(row, col) : cell.text);
        // The style is written out in full because cell.style is an index into this model's own
        // table; paste interns it in the target's.
        writeStyle(out, m_styles.at(cell.style));
    }
    auto* data = new QMimeData;
    data->setText(text);
    data->setData(SheetMimeType, cells);
    return data;
}

// The part of a range that holds cells, so that a whole-column selection copies its filled rows.
CellRange SheetModel::clippedToUse(const CellRange& range) const
{
    // With row 20 the last one used, A1 to the bottom of the column becomes A1:A20. The inner max
    // keeps at least the first row and column when the selection starts beyond the used area.
    return {range.row1, range.col1, std::min(range.row2, std::max(range.row1, lastUsedRow())),
        std::min(range.col2, std::max(range.col1, lastUsedColumn()))};
}

bool SheetModel::paste(const QMimeData& data)
{
    const int top = m_activeRow;
    const int left = m_activeCol;
    std::vector<quint64> changed;
    // Tried first because a copy from this program carries both forms, and the text has no styles.
    if (data.hasFormat(SheetMimeType)) {
        QDataStream in(data.data(SheetMimeType));
        qint32 version, row1, col1, row2, col2;
        in >> version >> row1 >> col1 >> row2 >> col2;
        if (version != FormatVersion || in.status() != QDataStream::Ok)
            return false;
        // The whole rectangle must fit on the sheet, and this is checked before anything is
        // cleared, so a refused paste changes nothing.
        if (!validCell(top + row2 - row1, left + col2 - col1))
            return false;
        // The stream lists filled cells only, so the target is emptied first; otherwise old
        // contents would show through where the copy had blanks.
        clearCells(top, left, top + row2 - row1, left + col2 - col1, 1);
        while (!in.atEnd()) {
            qint32 dRow, dCol, kind;
            double number;
            QString text;
            in >> dRow >> dCol >> kind >> number >> text;
            const CellStyle style = readStyle(in);
            // A record cut short ends the paste, but the cells already read stay in place.
            if (in.status() != QDataStream::Ok)
                break;
            const int row = top + dRow;
            const int col = left + dCol;
            if (!validCell(row, col))
                continue;
            const quint64 key = cellKey(row, col);
            Cell* cell = touch(row, col);
            cell->style = m_styles.intern(style);
            std::optional<Formula> formula;
            if (Cell::Kind(kind) == Cell::Kind::Formula)
                formula = Formula::parse(text);
            if (formula) {
                // All the cells move by the same distance. Copied from B2 and pasted at D5, that
                // is 3 rows and 2 columns, so a relative A1 becomes C4. This must happen before
                // the formula is moved into addFormula.
                formula->offsetReferences(top - row1, left - col1);
                cell->kind = Cell::Kind::Formula;
                addFormula(key, std::move(*formula));
            } else if (Cell::Kind(kind) == Cell::Kind::Number) {
                cell->kind = Cell::Kind::Number;
                cell->number = number;
            } else if (!text.isEmpty()) {
                cell->kind = Cell::Kind::Text;
                cell->text = text;
            }
            changed.push_back(key);
        }
        selectRange(top, left, top + row2 - row1, left + col2 - col1);
    } else if (data.hasText()) {
        const std::vector<QStringList> rows = splitTable(data.text());
        if (rows.empty())
            return false;
        // Lines may differ in length, so the widest decides whether the table fits and what is
        // selected afterwards.
        qsizetype width = 0;
        for (const QStringList& r : rows)
            width = std::max(width, r.size());
        if (!validCell(top + int(rows.size()) - 1, left + int(width) - 1))
            return false;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const int row = top + int(r);
                const int col = left + int(c);
                // A cell that is no formula goes in as text rather than being lost.
                if (!enterCellText(row, col, rows[r][c]))
                    setCellText(row, col, rows[r][c]);
            }
        selectRange(top, left, top + int(rows.size()) - 1, left + int(width) - 1);
    } else {
        return false;
    }
    if (!changed.empty()) {
        // Runs after the last cell is in, since a pasted formula may read one that comes later in
        // the stream. The list is filled only when pasting the program's own form.
        rebuildDependencies();
        recalculateAll();
    }
    emit sheetReset();
    return true;
}

} // namespace sheet
