/*
 * Shows a very long list of single lines without storing them: the model holds a count and a
 * function, and asks the function for a line when the view or the window wants its text. The
 * window owns the real rows and must keep them in step with the count, through setLines for a new
 * set and ListRemoveItem for one row. Choices live in the view's selection model, and keys and
 * double clicks pass through list_events.
 */
#include "core/windows/lists/LongListControl.h"

#include "core/windows/lists/ListEvents.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>

#include <algorithm>

class LongListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(int count, LongListControl::LineOfRow line)
    {
        beginResetModel();
        m_count = count;
        m_line = std::move(line);
        // Forgets the cached line, which belongs to the old function even when the row number is
        // the same.
        m_laidOut = -1;
        endResetModel();
    }
    // Unlike a reset, this keeps the selection on the other lines, which the view moves up by
    // itself.
    void removeLine(int row)
    {
        beginRemoveRows({}, row, row);
        --m_count;
        // Rows after the removed one are renumbered: with row 5 cached and row 3 removed, the
        // cached text is now that of row 4.
        m_laidOut = -1;
        endRemoveRows();
    }
    QString line(int row) const
    {
        // The test also covers a list with no function, and makes ListItemText empty for any row
        // outside the list.
        if (row < 0 || row >= m_count || !m_line)
            return {};
        // The view asks for a line several times as it measures and draws it: it is laid out once.
        if (row != m_laidOut) {
            m_text = m_line(row);
            m_laidOut = row;
        }
        return m_text;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return line(index.row());
    }

private:
    int m_count = 0;
    LongListControl::LineOfRow m_line;
    mutable int m_laidOut = -1;
    mutable QString m_text;
};

LongListControl::LongListControl(QWidget* parent) : QListView(parent), m_model(new LongListModel(this))
{
    setModel(m_model);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every line is one line of the list's font: the view measures one instead of each.
    setUniformItemSizes(true);
}

void LongListControl::setLines(int count, LineOfRow line)
{
    m_model->setLines(count, std::move(line));
}

void LongListControl::ListClear()
{
    m_model->setLines(0, {});
}

void LongListControl::ListRemoveItem(int index)
{
    // An index outside the list is ignored, as beginRemoveRows needs a row that exists.
    if (index >= 0 && index < ListCount())
        m_model->removeLine(index);
}

int LongListControl::ListCount() const
{
    return m_model->rowCount();
}

int LongListControl::ListSelectedIndex() const
{
    // With several lines chosen this is the first in the selection's own order, which need not be
    // the topmost; ListSelectedIndexes gives them sorted.
    const QModelIndexList chosen = selectionModel()->selectedIndexes();
    return chosen.isEmpty() ? -1 : chosen.first().row();
}

void LongListControl::setListSelectedIndex(int index)
{
    if (index < 0 || index >= ListCount()) {
        clearSelection();
        return;
    }
    setCurrentIndex(m_model->index(index));
}

bool LongListControl::ListItemSelected(int index) const
{
    return index >= 0 && index < ListCount() && selectionModel()->isRowSelected(index);
}

QList<int> LongListControl::ListSelectedIndexes() const
{
    // From the chosen ranges: a list with every line chosen is one range, where selectedIndexes()
    // would make an index of every line.
    QList<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    // Ranges stand in the order the selection keeps them: 7 to 8 and then 2 to 3 gives 7, 8, 2, 3,
    // sorted here to 2, 3, 7, 8. Sorting also puts equal rows side by side, which unique needs.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void LongListControl::setListCurrentIndex(int index)
{
    // NoUpdate is what leaves the chosen lines alone; the view's own setCurrentIndex would apply
    // its selection rule.
    if (index >= 0 && index < ListCount())
        selectionModel()->setCurrentIndex(m_model->index(index), QItemSelectionModel::NoUpdate);
}

QString LongListControl::ListItemText(int index) const
{
    return m_model->line(index);
}

QStringList LongListControl::shownLines() const
{
    QStringList lines;
    // Lays out every line in turn, so on a long list this costs what the lazy filling saves.
    for (int i = 0; i < ListCount(); ++i)
        lines << m_model->line(i);
    return lines;
}

void LongListControl::keyPressEvent(QKeyEvent* event)
{
    // When takeKey returns true, a handler has taken the key or Enter has become ListChoose, and
    // the view must not act on it too.
    if (!list_events::takeKey(*this, event))
        QListView::keyPressEvent(event);
}

void LongListControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The view goes first, so the selection is up to date when ListChoose is emitted.
    QListView::mouseDoubleClickEvent(event);
    list_events::doubleClicked(*this, event);
}
