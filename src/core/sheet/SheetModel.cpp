/*
 * Keeps a sheet's cells and formulas, and recomputes the formulas that an edit touches. A cell of
 * kind Formula has its text, value and state in m_formulas under the same key, so the two maps
 * must change together. An edit drops the old formula, rewrites the cell, registers the new
 * formula if there is one, then calls valueChanged, which finds the readers through
 * m_cellDependents and m_rangeDependents, computes them and emits cellsChanged. Loading goes
 * another way: placeLoadedCell fills the maps without links or results, so finishLoading must
 * follow it.
 */
#include "core/sheet/SheetModel.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>

namespace sheet {

// Lets a formula being computed read the sheet. Single cells and ranges both go through
// evaluatedValue, so a cycle gives the same error whichever way the formula reaches the cell.
class SheetModel::Evaluator : public FormulaContext {
public:
    explicit Evaluator(SheetModel& model) : m_model(model) {}

    CellValue cellValue(int row, int col) override { return m_model.evaluatedValue(cellKey(row, col)); }

    void forEachValue(const CellRange& range, const std::function<void(const CellValue&)>& visit) override
    {
        m_model.forEachCellConst(range, [&](quint64 key, const Cell&) { visit(m_model.evaluatedValue(key)); });
    }

private:
    SheetModel& m_model;
};

SheetModel::SheetModel(QObject* parent) : QObject(parent) {}

// The pointer leads into a map node: it survives insertions of other cells, but not the erasure of
// this one, which dropIfBlank may do.
const Cell* SheetModel::cellAt(int row, int col) const
{
    const auto it = m_cells.find(cellKey(row, col));
    return it == m_cells.end() ? nullptr : &it->second;
}

namespace {

// The value of a cell that holds no formula.
CellValue plainValue(const Cell& cell)
{
    switch (cell.kind) {
    case Cell::Kind::Text: return CellValue::ofText(cell.text);
    case Cell::Kind::Number: return CellValue::ofNumber(cell.number);
    default: return {};
    }
}

} // namespace

// Returns the stored result of a formula and computes nothing, so it relies on each edit having
// finished its recalculation. The lookup with at() needs a slot for each cell of kind Formula and
// throws without one.
CellValue SheetModel::cellValue(int row, int col) const
{
    const quint64 key = cellKey(row, col);
    const auto it = m_cells.find(key);
    if (it == m_cells.end())
        return {};
    if (it->second.kind == Cell::Kind::Formula)
        return m_formulas.at(key).value;
    return plainValue(it->second);
}

QString SheetModel::cellText(int row, int col) const
{
    const CellValue value = cellValue(row, col);
    switch (value.kind) {
    case CellValue::Kind::Number: return numberText(value.number, styleAt(row, col).numberFormat);
    case CellValue::Kind::Text: return value.text;
    case CellValue::Kind::Boolean: return value.number != 0 ? QStringLiteral("VERO") : QStringLiteral("FALSO");
    case CellValue::Kind::Error: return errorText(value.error);
    case CellValue::Kind::Empty: break;
    }
    return {};
}

QString SheetModel::cellFormula(int row, int col) const
{
    const auto it = m_formulas.find(cellKey(row, col));
    return it == m_formulas.end() ? QString() : it->second.formula.text();
}

// The pointer is good only until the cell is set again, since removeFormula erases the slot it
// points into.
const Formula* SheetModel::formulaAt(int row, int col) const
{
    const auto it = m_formulas.find(cellKey(row, col));
    return it == m_formulas.end() ? nullptr : &it->second.formula;
}

// A number comes back in the general form rather than in the cell's format, so editing a cell that
// shows "1,50" for 1.4987 starts from "1,4987" and loses no decimals.
QString SheetModel::cellEditText(int row, int col) const
{
    const quint64 key = cellKey(row, col);
    if (const auto f = m_formulas.find(key); f != m_formulas.end())
        return u'=' + f->second.formula.typedText();
    const Cell* cell = cellAt(row, col);
    if (!cell)
        return {};
    if (cell->kind == Cell::Kind::Number)
        return generalNumberText(cell->number);
    return cell->text;
}

// A row's style wins over a column's, and 0 is the plain style. It is consulted only when a cell
// is created; a cell that exists keeps its own.
quint32 SheetModel::newCellStyle(int row, int col) const
{
    if (const auto r = m_rowStyles.find(row); r != m_rowStyles.end())
        return r->second;
    if (const auto c = m_columnStyles.find(col); c != m_columnStyles.end())
        return c->second;
    return 0;
}

// Finds the cell or creates it, in one search: lower_bound gives the place where the key belongs,
// which then serves as the hint for the insertion. The caller must fill in the new cell or hand it
// to dropIfBlank.
Cell* SheetModel::touch(int row, int col)
{
    const quint64 key = cellKey(row, col);
    auto it = m_cells.lower_bound(key);
    if (it == m_cells.end() || it->first != key)
        it = m_cells.emplace_hint(it, key, Cell{Cell::Kind::Empty, newCellStyle(row, col), 0, {}});
    return &it->second;
}

// Erases a cell that has neither content nor style, which keeps the map and the last used row and
// column small. An empty cell with a style stays, as it still has something to show.
void SheetModel::dropIfBlank(quint64 key)
{
    const auto it = m_cells.find(key);
    if (it != m_cells.end() && it->second.kind == Cell::Kind::Empty && it->second.style == 0)
        m_cells.erase(it);
}

bool SheetModel::setCellText(int row, int col, const QString& text)
{
    if (!validCell(row, col))
        return false;
    const quint64 key = cellKey(row, col);
    // The old formula must go first: its slot and its links would otherwise outlive the change of
    // kind. The formulas that read this cell stay linked to it, and valueChanged needs them.
    removeFormula(key);
    Cell* cell = touch(row, col);
    cell->kind = text.isEmpty() ? Cell::Kind::Empty : Cell::Kind::Text;
    cell->text = text;
    cell->number = 0;
    valueChanged(key);
    // Emptying a cell that never existed creates it in touch and removes it again here.
    dropIfBlank(key);
    return true;
}

bool SheetModel::setCellNumber(int row, int col, double value)
{
    // Infinities and NaN are refused before anything is touched, so the old content survives a
    // failure.
    if (!validCell(row, col) || !std::isfinite(value))
        return false;
    const quint64 key = cellKey(row, col);
    removeFormula(key);
    Cell* cell = touch(row, col);
    cell->kind = Cell::Kind::Number;
    cell->number = value;
    cell->text.clear();
    valueChanged(key);
    return true;
}

bool SheetModel::setCellFormula(int row, int col, const QString& text)
{
    if (!validCell(row, col))
        return false;
    // Parsed before the old content is removed, so a formula that cannot be read leaves the cell
    // as it was.
    std::optional<Formula> formula = Formula::parse(text);
    if (!formula)
        return false;
    const quint64 key = cellKey(row, col);
    removeFormula(key);
    Cell* cell = touch(row, col);
    cell->kind = Cell::Kind::Formula;
    cell->text.clear();
    cell->number = 0;
    // The slot is created before valueChanged runs, because recalculate includes the changed cell
    // itself only if it finds it in m_formulas.
    addFormula(key, std::move(*formula));
    valueChanged(key);
    return true;
}

bool SheetModel::enterCellText(int row, int col, const QString& typed)
{
    if (!validCell(row, col))
        return false;
    // A lone "=" is not a formula and ends up as text.
    if (typed.startsWith(u'=') && typed.size() > 1) {
        std::optional<Formula> formula = Formula::parseTyped(typed.mid(1));
        if (!formula)
            return false;
        // The typed form is turned into the stored notation by text(), and setCellFormula parses
        // that again.
        return setCellFormula(row, col, formula->text());
    }
    if (const std::optional<double> number = typedNumber(typed)) {
        // A figure typed with thousands points keeps them on screen, as the bookkeeper wrote it.
        if (typed.contains(u'.') && isGeneralFormat(styleAt(row, col).numberFormat)) {
            const qsizetype comma = typed.indexOf(u',');
            // Decimals are counted on the trimmed text, so trailing spaces do not count:
            // "1.234,50" has 8 characters and its comma at 5, which gives 8 - 5 - 1 = 2 and the
            // format "#.##0,00".
            const int decimals = comma < 0 ? 0 : int(typed.trimmed().size() - typed.trimmed().indexOf(u',') - 1);
            const CellRange before = m_selection;
            // The format call works on the selection, so the selection becomes this one cell for
            // the length of the call and is then put back. The number follows afterwards, and its
            // cellsChanged finds the format in place.
            m_selection = {row, col, row, col};
            setSelectionNumberFormat(decimals > 0 ? QStringLiteral("#.##0,") + QString(decimals, u'0') : QStringLiteral("#.##0"));
            m_selection = before;
        }
        return setCellNumber(row, col, *number);
    }
    return setCellText(row, col, typed);
}

int SheetModel::lastUsedRow() const
{
    // Keys sort by row first, so the last key holds the last row. Cells that only carry a style
    // count too, and 0 means an empty sheet.
    return m_cells.empty() ? 0 : keyRow(m_cells.rbegin()->first);
}

int SheetModel::lastUsedColumn() const
{
    // The key order says nothing about the highest column, so this walks all the cells.
    int last = 0;
    for (const auto& [key, cell] : m_cells)
        last = std::max(last, keyColumn(key));
    return last;
}

// Undoes what addFormula registered. The cell itself keeps its kind, so the caller must rewrite it
// before anyone reads it, or the lookup of its slot throws.
void SheetModel::removeFormula(quint64 key)
{
    const auto it = m_formulas.find(key);
    if (it == m_formulas.end())
        return;
    for (const CellRange& range : it->second.formula.precedents()) {
        if (range.row1 == range.row2 && range.col1 == range.col2) {
            auto& dependents = m_cellDependents[cellKey(range.row1, range.col1)];
            // Removes each occurrence, since a formula that names a cell twice may be linked to it
            // twice.
            dependents.erase(std::remove(dependents.begin(), dependents.end(), key), dependents.end());
        }
    }
    m_rangeDependents.erase(std::remove_if(m_rangeDependents.begin(), m_rangeDependents.end(),
                                [key](const auto& entry) { return entry.second == key; }),
        m_rangeDependents.end());
    m_formulas.erase(it);
}

// Links the formula to what it reads: single cells go into a table looked up by key, larger ranges
// into a list that recalculate scans. The slot starts Dirty and without a value, so a
// recalculation must follow.
void SheetModel::addFormula(quint64 key, Formula formula)
{
    // The precedents are read before the formula is moved into its slot below.
    for (const CellRange& range : formula.precedents()) {
        if (range.row1 == range.row2 && range.col1 == range.col2)
            m_cellDependents[cellKey(range.row1, range.col1)].push_back(key);
        else
            m_rangeDependents.emplace_back(range, key);
    }
    m_formulas[key] = FormulaSlot{std::move(formula), {}, FormulaState::Dirty};
}

// Makes both link tables anew from m_formulas alone, for formulas that were stored without
// addFormula.
void SheetModel::rebuildDependencies()
{
    m_cellDependents.clear();
    m_rangeDependents.clear();
    for (const auto& [key, slot] : m_formulas) {
        for (const CellRange& range : slot.formula.precedents()) {
            if (range.row1 == range.row2 && range.col1 == range.col2)
                m_cellDependents[cellKey(range.row1, range.col1)].push_back(key);
            else
                m_rangeDependents.emplace_back(range, key);
        }
    }
}

void SheetModel::valueChanged(quint64 key)
{
    recalculate({key});
    // recalculate announces formulas only, so a changed text or number needs a signal of its own.
    // It comes last, when the results that depend on it are ready.
    emit cellsChanged({keyRow(key), keyColumn(key), keyRow(key), keyColumn(key)});
}

// Recomputes only the formulas that read the changed cells, directly or through other
// formulas; each formula computes its own precedents first, and a formula met again while it is
// being computed is a cycle.
void SheetModel::recalculate(std::vector<quint64> changed)
{
    // Collects formulas breadth first, each once. With B1 = A1 and C1 = A1 + B1, a change of A1
    // reaches B1 and C1, and the second way to C1 through B1 is stopped by seen.
    std::vector<quint64> order;
    std::unordered_set<quint64> seen;
    std::deque<quint64> pending;
    for (quint64 key : changed) {
        if (m_formulas.count(key) && seen.insert(key).second)
            order.push_back(key);
        // A changed cell without a formula is queued as well, since its readers are what the walk
        // looks for.
        pending.push_back(key);
    }
    while (!pending.empty()) {
        const quint64 key = pending.front();
        pending.pop_front();
        auto reach = [&](quint64 dependent) {
            if (seen.insert(dependent).second) {
                order.push_back(dependent);
                pending.push_back(dependent);
            }
        };
        if (const auto it = m_cellDependents.find(key); it != m_cellDependents.end())
            for (quint64 dependent : it->second)
                reach(dependent);
        const int row = keyRow(key);
        const int col = keyColumn(key);
        for (const auto& [range, dependent] : m_rangeDependents)
            if (range.contains(row, col))
                reach(dependent);
    }
    if (order.empty())
        return;
    // All are marked before the first is computed; otherwise a formula could read the old value of
    // another that still looked Clean.
    for (quint64 key : order)
        m_formulas.at(key).state = FormulaState::Dirty;
    for (quint64 key : order) {
        FormulaSlot& slot = m_formulas.at(key);
        // A formula may already have been computed as the precedent of an earlier one.
        if (slot.state == FormulaState::Dirty)
            evaluate(key, slot);
    }
    // Signals wait until all the formulas are computed, so a receiver that reads the sheet finds
    // no result half way.
    for (quint64 key : order)
        emit cellsChanged({keyRow(key), keyColumn(key), keyRow(key), keyColumn(key)});
}

// Needs no dependency tables, because evaluate follows the precedents itself. It emits nothing;
// the caller announces the change.
void SheetModel::recalculateAll()
{
    std::vector<quint64> keys;
    keys.reserve(m_formulas.size());
    for (auto& [key, slot] : m_formulas) {
        slot.state = FormulaState::Dirty;
        keys.push_back(key);
    }
    // Row by row, so that the usual top-down chains compute without deep nesting.
    std::sort(keys.begin(), keys.end());
    for (quint64 key : keys) {
        FormulaSlot& slot = m_formulas.at(key);
        if (slot.state == FormulaState::Dirty)
            evaluate(key, slot);
    }
}

// Computes a formula after the formulas it reads, walking them with a stack of its own rather
// than by nesting calls, so that a chain of a hundred thousand formulas cannot exhaust the stack.
// A formula met again while its own precedents are being walked is part of a cycle: it stays
// Pending, and whatever reads it then gets the cycle error.
void SheetModel::evaluate(quint64 key, FormulaSlot& slot)
{
    if (slot.state != FormulaState::Dirty)
        return;
    // Each entry is a key and whether its precedents are already on the stack. For A1 = B1 and B1
    // = C1 + 1, A1 is expanded and pushes B1; B1 is expanded, computed and popped, and only then
    // is A1 computed. If B1 reads A1 instead, it finds A1 Pending, takes the cycle error, and A1
    // then reads that error from B1.
    std::vector<std::pair<quint64, bool>> stack{{key, false}};
    while (!stack.empty()) {
        auto& [current, expanded] = stack.back();
        FormulaSlot& top = m_formulas.at(current);
        if (expanded || top.state != FormulaState::Dirty) {
            // Copied because current refers into the entry that pop_back destroys.
            const quint64 done = current;
            stack.pop_back();
            FormulaSlot& finished = m_formulas.at(done);
            // A formula pushed by two readers is Clean when its second entry comes up, and is not
            // computed again.
            if (finished.state == FormulaState::Pending) {
                // Busy while it computes, so a formula that reads its own cell gets the cycle
                // error instead of starting over.
                finished.state = FormulaState::Busy;
                Evaluator evaluator(*this);
                finished.value = finished.formula.evaluate(evaluator);
                finished.state = FormulaState::Clean;
            }
            continue;
        }
        // Both marks are set before anything is pushed: growing the stack may move its entries and
        // leave this reference dangling.
        expanded = true;
        top.state = FormulaState::Pending;
        std::vector<quint64> dirty;
        for (const CellRange& range : top.formula.precedents())
            forEachCellConst(range, [&](quint64 k, const Cell& cell) {
                // Precedents that are Pending are left out, which is what ends the walk on a
                // cycle.
                if (cell.kind == Cell::Kind::Formula && m_formulas.at(k).state == FormulaState::Dirty)
                    dirty.push_back(k);
            });
        for (quint64 k : dirty)
            stack.emplace_back(k, false);
    }
}

// The reading side of evaluate: it never returns a value that is out of date, but computes a Dirty
// formula first and answers with an error for one still in progress.
CellValue SheetModel::evaluatedValue(quint64 key)
{
    const auto it = m_cells.find(key);
    if (it == m_cells.end())
        return {};
    if (it->second.kind != Cell::Kind::Formula)
        return plainValue(it->second);
    FormulaSlot& slot = m_formulas.at(key);
    if (slot.state == FormulaState::Busy || slot.state == FormulaState::Pending)
        return CellValue::ofError(FormulaError::Cycle);
    if (slot.state == FormulaState::Dirty)
        evaluate(key, slot);
    return slot.value;
}

bool SheetModel::setSheetName(const QString& name)
{
    // The names a workbook file accepts for a sheet.
    static const QString forbidden = QStringLiteral("[]:*?/\\");
    if (name.trimmed().isEmpty() || name.size() > 31 || name.startsWith(u'\'') || name.endsWith(u'\''))
        return false;
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            return false;
    // The name is stored as given, with any spaces around it, and no signal is emitted.
    m_sheetName = name;
    return true;
}

void SheetModel::setGridLinesVisible(bool on)
{
    m_gridVisible = on;
    emit viewSettingsChanged();
}

bool SheetModel::setZoomPercent(double percent)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(percent >= 10 && percent <= 400))
        return false;
    m_zoom = percent;
    emit viewSettingsChanged();
    return true;
}

void SheetModel::placeLoadedCell(int row, int col, Cell cell, const QString& formula)
{
    const quint64 key = cellKey(row, col);
    // A formula this sheet cannot read (another sheet's cells, unknown syntax) keeps the result
    // the file stored.
    std::optional<Formula> parsed = formula.isEmpty() ? std::nullopt : Formula::parse(formula);
    if (parsed) {
        cell.kind = Cell::Kind::Formula;
        cell.text.clear();
        // Stored without links to its precedents, as later cells may still be on their way;
        // finishLoading makes the links for all formulas at once.
        m_formulas[key] = FormulaSlot{std::move(*parsed), {}, FormulaState::Dirty};
    }
    // The end is the right hint while cells arrive in key order, which makes each insertion cheap.
    // Another order still works, only slower.
    m_cells.insert_or_assign(m_cells.end(), key, std::move(cell));
}

void SheetModel::finishLoading()
{
    // Links first, for the edits to come, then results, and signals last, so that receivers read
    // computed values.
    rebuildDependencies();
    recalculateAll();
    emit sheetReset();
    emit sizesChanged();
    emit viewSettingsChanged();
}

void SheetModel::reset()
{
    m_cells.clear();
    m_formulas.clear();
    m_cellDependents.clear();
    m_rangeDependents.clear();
    m_styles.clear();
    m_columnStyles.clear();
    m_rowStyles.clear();
    m_columnWidths.clear();
    m_rowHeights.clear();
    m_selection = {};
    m_activeRow = m_activeCol = 1;
    // Emitted once all the tables are empty, so receivers do not meet cells whose styles or
    // formulas are already gone.
    emit sheetReset();
    emit sizesChanged();
    emit selectionChanged();
}

} // namespace sheet
