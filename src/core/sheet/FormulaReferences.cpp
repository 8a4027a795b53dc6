/*
 * Rewrites the references inside a formula when cells are inserted or deleted, when the formula is
 * copied, or when a column is renumbered. Only the tokens are changed: the nodes point to them by
 * index, so the tree stays valid. A reference that loses its cell is marked broken, and nothing
 * here clears that mark or moves a broken reference again. shiftedCell gives the same arithmetic
 * for a cell's own position, so that cells and the references to them land in the same place.
 */
#include "core/sheet/Formula.h"

namespace sheet {

namespace {

int limitOf(bool rows) { return rows ? MaxRows : MaxColumns; }

// One coordinate of a single reference under the shift; false when its cell was deleted.
bool shiftCoordinate(int& value, const ReferenceShift& shift)
{
    if (shift.count > 0) {
        if (value >= shift.at)
            value += shift.count;
        // An insertion can also lose a cell, by pushing it past the sheet's edge. The value has
        // then already been changed, so callers must not use it after false.
        return value <= limitOf(shift.rows);
    }
    // With at = 3 and count = -2 the last deleted row is 3+2-1 = 4: rows 3 and 4 go, and row 5
    // becomes 3.
    const int last = shift.at - shift.count - 1;
    if (value >= shift.at && value <= last)
        return false;
    if (value > last)
        value += shift.count;
    return true;
}

// The coordinate the shift moves, returned by reference so that it can be written; the other one
// is only compared with the band.
int& along(CellReference& ref, bool rows) { return rows ? ref.row : ref.col; }
int across(const CellReference& ref, bool rows) { return rows ? ref.col : ref.row; }

// A range grows with rows inserted inside it and shrinks with rows deleted from it; it breaks
// only when all its rows go.
bool shiftRange(CellReference& first, CellReference& last, const ReferenceShift& shift)
{
    const int lowAcross = std::min(across(first, shift.rows), across(last, shift.rows));
    const int highAcross = std::max(across(first, shift.rows), across(last, shift.rows));
    // A range lying partly outside the band is left alone, because its cells would not all move
    // together.
    if (lowAcross < shift.bandFrom || highAcross > shift.bandTo)
        return false;
    // The ends may be written in reverse, as in B9:B2. These aliases order them without swapping,
    // so each end keeps its place in the text and its own "$" marks.
    CellReference& low = along(first, shift.rows) <= along(last, shift.rows) ? first : last;
    CellReference& high = &low == &first ? last : first;
    int start = along(low, shift.rows);
    int end = along(high, shift.rows);
    if (shift.count > 0) {
        // Inserting 2 rows at 5 turns B2:B9 into B2:B11; inserting them at 2 moves both ends, to
        // B4:B11.
        if (start >= shift.at)
            start += shift.count;
        if (end >= shift.at)
            end += shift.count;
        if (start > limitOf(shift.rows)) {
            low.broken = high.broken = true;
        } else {
            // The end may be pushed off the sheet while the start is still on it; the range is
            // then cut at the edge instead of breaking.
            end = std::min(end, limitOf(shift.rows));
        }
    } else {
        const int deletedLast = shift.at - shift.count - 1;
        if (start >= shift.at && end <= deletedLast) {
            low.broken = high.broken = true;
        } else {
            // An end inside the deleted block moves to the nearest surviving row. From B2:B9,
            // deleting rows 1 to 3 gives B1:B6, and deleting 8 to 10 gives B2:B7. The start cannot
            // pass the end, as the case where both are deleted was taken above.
            if (start > deletedLast)
                start += shift.count;
            else if (start >= shift.at)
                start = shift.at;
            if (end > deletedLast)
                end += shift.count;
            else if (end >= shift.at)
                end = shift.at - 1;
        }
    }
    // Must be computed before the new coordinates are written back, as it compares them with the
    // old ones.
    const bool changed = low.broken || start != along(low, shift.rows) || end != along(high, shift.rows);
    along(low, shift.rows) = start;
    along(high, shift.rows) = end;
    return changed;
}

} // namespace

std::optional<std::pair<int, int>> shiftedCell(const ReferenceShift& shift, int row, int col)
{
    const int other = shift.rows ? col : row;
    if (other < shift.bandFrom || other > shift.bandTo)
        return std::pair{row, col};
    int value = shift.rows ? row : col;
    if (!shiftCoordinate(value, shift))
        return std::nullopt;
    return shift.rows ? std::pair{value, col} : std::pair{row, value};
}

// "$" marks play no part here: an absolute reference follows its cell just as a relative one does.
bool Formula::shiftReferences(const ReferenceShift& shift)
{
    bool changed = false;
    for (Token& token : m_tokens) {
        if (token.kind == Token::Kind::Reference && !token.first.broken) {
            const int other = across(token.first, shift.rows);
            if (other < shift.bandFrom || other > shift.bandTo)
                continue;
            int& value = along(token.first, shift.rows);
            const int before = value;
            if (!shiftCoordinate(value, shift))
                token.first.broken = true;
            changed = changed || token.first.broken || value != before;
        } else if (token.kind == Token::Kind::Range && !token.first.broken && !token.last.broken) {
            // shiftRange stands to the left of "||" so that it runs even when an earlier token has
            // already set the flag.
            changed = shiftRange(token.first, token.last, shift) || changed;
        }
    }
    return changed;
}

void Formula::offsetReferences(int rows, int cols)
{
    auto move = [&](CellReference& ref) {
        if (ref.broken)
            return;
        if (!ref.absoluteRow)
            ref.row += rows;
        if (!ref.absoluteCol)
            ref.col += cols;
        // Tested after both coordinates have moved. The ends of a range are checked one by one,
        // and evaluation treats the range as broken if either is.
        if (!validCell(ref.row, ref.col))
            ref.broken = true;
    };
    for (Token& token : m_tokens) {
        if (token.kind == Token::Kind::Reference) {
            move(token.first);
        } else if (token.kind == Token::Kind::Range) {
            move(token.first);
            move(token.last);
        }
    }
}

// Moving column 2 to 5 turns B1:D9 into E1:D9, whose reversed ends evaluation puts in order.
// References that already named `to` cannot be told from the moved ones afterwards, so swapping
// the arguments does not undo a call.
void Formula::moveColumnReferences(int from, int to)
{
    auto move = [&](CellReference& ref) {
        if (!ref.broken && ref.col == from)
            ref.col = to;
    };
    for (Token& token : m_tokens) {
        if (token.kind == Token::Kind::Reference || token.kind == Token::Kind::Range) {
            move(token.first);
            if (token.kind == Token::Kind::Range)
                move(token.last);
        }
    }
}

} // namespace sheet
