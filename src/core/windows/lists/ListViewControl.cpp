/*
 * Serves a tree view as a flat table whose rows are laid out on demand. The control keeps no rows
 * itself: setRows hands a count and a layout function to ListViewModel, and the view pulls cells,
 * headings and alignments back through data and headerData as it paints. The layout function is
 * kept and called later, so whatever it refers to must stay valid until the next setRows or
 * ListClear. Enter and a double click both end in ListChoose, and the window then asks for the
 * selected row.
 */
#include "core/windows/lists/ListViewControl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

class ListViewModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setColumns(const std::vector<ListViewControl::Column>& columns)
    {
        beginResetModel();
        m_columns = columns;
        endResetModel();
    }
    void setRows(int count, ListViewControl::CellsOfRow cells)
    {
        // The reset makes the view drop its indexes and selection, so no row is selected after the
        // rows are replaced.
        beginResetModel();
        m_count = count;
        m_cells = std::move(cells);
        // The cache is known by row number alone: without this, a cached row 0 would show its old
        // text under the new rows.
        m_cachedRow = -1;
        endResetModel();
    }
    QStringList cells(int row) const
    {
        // The view asks for every column of a row in turn: the row is laid out once.
        if (row != m_cachedRow) {
            // With no layout function, as after ListClear, the row is an empty list.
            m_cached = m_cells ? m_cells(row) : QStringList();
            m_cachedRow = row;
        }
        return m_cached;
    }

    // Rows have no children: a valid parent gives 0, which keeps the tree flat.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_count; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_columns.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // value() gives an empty text when the layout function returned fewer cells than there are
        // columns.
        if (role == Qt::DisplayRole)
            return cells(index.row()).value(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns[std::size_t(index.column())].alignment | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
            return {};
        if (role == Qt::DisplayRole)
            return m_columns[std::size_t(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns[std::size_t(section)].alignment | Qt::AlignVCenter);
        return {};
    }

private:
    std::vector<ListViewControl::Column> m_columns;
    int m_count = 0;
    ListViewControl::CellsOfRow m_cells;
    mutable int m_cachedRow = -1;
    mutable QStringList m_cached;
};

ListViewControl::ListViewControl(QWidget* parent) : QTreeView(parent), m_model(new ListViewModel(this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
}

void ListViewControl::setColumns(const std::vector<Column>& columns)
{
    // The columns must be in the model first: the header has no sections to size until the reset
    // has made them.
    m_model->setColumns(columns);
    for (std::size_t i = 0; i < columns.size(); ++i)
        setColumnWidth(int(i), columns[i].width);
}

int ListViewControl::widthShowingAllColumns() const
{
    // Columns of 100 and 200 with a frame of 1 and a scroll bar of 17 give 300 + 2 + 17 = 319. The
    // bar is counted whether or not it shows.
    return header()->length() + 2 * frameWidth()
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
}

void ListViewControl::setRows(int count, CellsOfRow cells)
{
    m_model->setRows(count, std::move(cells));
}

void ListViewControl::ListClear()
{
    m_model->setRows(0, {});
}

int ListViewControl::ListCount() const
{
    return m_model->rowCount();
}

int ListViewControl::ListSelectedIndex() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ListViewControl::setListSelectedIndex(int index)
{
    if (index < 0 || index >= ListCount()) {
        // An index outside the list, such as -1, means no selection; the view's current index
        // stays where it was.
        clearSelection();
        return;
    }
    // In single selection, making a row current also selects it.
    setCurrentIndex(m_model->index(index, 0));
}

// Callers pass a row from 0 to ListCount() - 1; the range is not tested here.
QStringList ListViewControl::rowCells(int row) const
{
    return m_model->cells(row);
}

void ListViewControl::keyPressEvent(QKeyEvent* event)
{
    // Without a selected row, Enter goes on to the tree view like other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && ListSelectedIndex() >= 0) {
        event->accept();
        emit ListChoose();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ListViewControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The tree view handles the click first, so the row is selected by the time a ListChoose
    // handler asks for it.
    QTreeView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        emit ListChoose();
}
