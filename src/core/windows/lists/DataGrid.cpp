/*
 * Shows a window's own table in two QTableView panes over one model that stores no rows: row
 * count, cells and row styles come from the window's callbacks whenever a view asks. Both panes
 * hold all columns and hide those of the other pane, share one selection model and mirror their
 * vertical scrolling. An edit passes from the cell editor into the model's `pending` slot and
 * leaves as cellEdited when the editor closes. The delegates refer to the grid's columns and
 * callbacks directly, which ties their lifetime to those members.
 */
#include "core/windows/lists/DataGrid.h"

#include "core/money/NumberFormat.h"
#include "core/windows/look/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace {

// A number's text as it is typed: the shortest decimal form with a comma.
QString typedForm(double value)
{
    // Fifteen significant digits hide binary residue, so 0.1 + 0.2 gives 0,3. A value as large as
    // 1e15 comes out in exponent form.
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace

class DataGridModel : public QAbstractTableModel {
public:
    explicit DataGridModel(DataGrid* grid) : QAbstractTableModel(grid) {}

    std::function<int()> rows;
    std::function<QVariant(int, int)> cell;
    std::function<std::optional<DataGrid::RowStyle>(int)> rowStyle;
    // Points at the grid's own m_columns. It must be set before a view is attached, because
    // columnCount() and data() dereference it without a check.
    const std::vector<DataGrid::Column>* columns = nullptr;

    // The reset makes both views read everything again, and it also clears the shared selection
    // and current cell. A caller that wants to keep the current cell has to note it before and set
    // it again afterwards.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    // The table is flat, so a valid parent has no rows; without a row source there are none
    // either.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !rows ? 0 : rows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns->size()); }

    // Serves both the display role and DataGrid::shownText(), whose row and column come straight
    // from callers, hence the range check before the cell callback is used.
    QString shown(int row, int column) const
    {
        if (!cell || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return {};
        const QVariant value = cell(row, column);
        const QString& format = (*columns)[std::size_t(column)].format;
        if (format.isEmpty())
            return value.typeId() == QMetaType::Double ? typedForm(value.toDouble()) : value.toString();
        // Only a double is caught here. A number held as an int goes through its text below and
        // ends up formatted as well.
        if (value.typeId() == QMetaType::Double)
            return FormatNumber(value.toDouble(), format);
        // Typed text in a number column shows as the number it reads as; other text as it is.
        bool ok = false;
        const double typed = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok ? FormatNumber(typed, format) : value.toString();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const DataGrid::Column& column = (*columns)[std::size_t(index.column())];
        switch (role) {
        case Qt::DisplayRole:
            return shown(index.row(), index.column());
        // The editor starts from the plain number rather than the column's pattern: 1234.5 is
        // offered as 1234,5, without grouping or padding that the user would have to type around.
        case Qt::EditRole: {
            const QVariant value = cell(index.row(), index.column());
            return value.typeId() == QMetaType::Double ? typedForm(value.toDouble()) : value.toString();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
        case Qt::FontRole:
            if (const std::optional<DataGrid::RowStyle> style = rowStyle ? rowStyle(index.row()) : std::nullopt)
                return style->font;
            return {};
        case Qt::BackgroundRole:
            // A row's own style comes before the read-only colour, so a styled row has one
            // background across editable and read-only columns.
            if (const std::optional<DataGrid::RowStyle> style = rowStyle ? rowStyle(index.row()) : std::nullopt)
                return style->background;
            if (column.readOnly)
                return QApplication::palette().brush(QPalette::Button);
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount())
            return (*columns)[std::size_t(section)].caption;
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Without this flag the view opens no editor, so read-only columns are ruled out here, for
        // the whole column; the edit lock decides cell by cell in createEditor().
        if (!(*columns)[std::size_t(index.column())].readOnly)
            flags |= Qt::ItemIsEditable;
        return flags;
    }

    // The grid keeps nothing: the edit waits here until the editor is closed, then goes to the
    // window, which stores it in its table and rebinds the grid.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        // The window's table is untouched at this point, so the cell goes on showing its old value
        // until the window has stored the text.
        pending = Edit{index.row(), index.column(), value.toString()};
        return true;
    }

    struct Edit {
        int row;
        int column;
        QString text;
    };
    // Filled when an editor commits and emptied by the closeEditor handler in DataGrid's
    // constructor. Escape closes the editor without a commit, so the slot stays empty and no
    // cellEdited goes out.
    std::optional<Edit> pending;

};

namespace {

// The editor of a cell: its column's length, and every typed character through the key filter.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(const std::vector<DataGrid::Column>& columns, const std::function<bool(int, const QString&, int)>& filter,
                 const std::function<bool(int, int)>& locked, QObject* parent)
        : QStyledItemDelegate(parent), m_columns(columns), m_filter(filter), m_locked(locked)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // No editor: the view leaves the cell as it is.
        if (m_locked && m_locked(index.row(), index.column()))
            return nullptr;
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The event filter is handed only the editor, so the column number travels with it as a
        // property.
        editor->setProperty("gridColumn", index.column());
        if (const int length = m_columns[std::size_t(index.column())].maxLength; length > 0)
            editor->setMaxLength(length);
        editor->installEventFilter(const_cast<CellDelegate*>(this));
        (void)option;
        return editor;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QLineEdit*>(watched);
        if (editor && event->type() == QEvent::KeyPress && m_filter) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Code 0 stands for a key that types no character, such as an arrow, Enter or Delete;
            // it passes without asking the filter. Backspace is asked about as 8, a typed 7 as 55,
            // its character code.
            int code = 0;
            if (key->key() == Qt::Key_Backspace)
                code = 8;
            else if (!key->text().isEmpty() && key->text()[0].isPrint())
                code = key->text()[0].unicode();
            if (code != 0) {
                // With "50" selected in "12,50" the filter receives "12,", the text the new
                // character would join. For Backspace without a selection, the character about to
                // go is still included.
                QString before = editor->text();
                if (editor->hasSelectedText())
                    before.remove(editor->selectionStart(), editor->selectedText().size());
                // Returning true ends the event here, so a refused key doesn't reach the line
                // edit.
                if (!m_filter(editor->property("gridColumn").toInt(), before, code))
                    return true;
            }
        }
        // The base class handles Enter, Tab and Escape, which commit or close the editor; without
        // this call no edit would be finished by key.
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    // These are references, not copies: the delegates are built in the grid's constructor, and a
    // filter or lock set later takes effect without touching them. They must not be used once the
    // grid's members are gone.
    const std::vector<DataGrid::Column>& m_columns;
    const std::function<bool(int, const QString&, int)>& m_filter;
    const std::function<bool(int, int)>& m_locked;
};

QTableView* makePane(QWidget* parent, DataGridModel* model)
{
    auto* pane = new QTableView(parent);
    pane->setModel(model);
    pane->verticalHeader()->hide();
    pane->setSelectionMode(QAbstractItemView::SingleSelection);
    pane->setSelectionBehavior(QAbstractItemView::SelectItems);
    // setViewOnly(false) sets these same triggers and the selection mode again, so a change here
    // has to be made there too.
    pane->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The user can't drag the columns, which keeps their widths equal to the sum layoutPanes()
    // gives the left pane.
    pane->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->horizontalHeader()->setSectionsClickable(false);
    // At 96 dots per inch a pixel is 15 twips, so a row is 17 pixels high.
    pane->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(255));
    return pane;
}

} // namespace

DataGrid::DataGrid(QWidget* parent) : QWidget(parent)
{
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setFrameShape(QFrame::Panel);
    m_model = new DataGridModel(this);
    // Set before makePane(), since attaching the model to a view already asks for the column
    // count.
    m_model->columns = &m_columns;
    m_left = makePane(this, m_model);
    m_right = makePane(this, m_model);
    m_left->setObjectName(QStringLiteral("pane0"));
    m_right->setObjectName(QStringLiteral("pane1"));
    // One current cell for both panes, and one scroll position.
    m_right->setSelectionModel(m_left->selectionModel());
    m_left->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The left pane's bar is disabled but keeps its strip at the foot, matching the one the right
    // pane gives up when its own bar shows.
    m_left->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_left->horizontalScrollBar()->setEnabled(false);
    // The two connections don't chase each other: a scroll bar emits valueChanged only when its
    // value really changes, so the echo ends at once.
    connect(m_right->verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_left->verticalScrollBar(), &QScrollBar::valueChanged, m_right->verticalScrollBar(), &QScrollBar::setValue);
    for (QTableView* pane : {m_left, m_right}) {
        auto* delegate = new CellDelegate(m_columns, m_keyFilter, m_editLock, pane);
        pane->setItemDelegate(delegate);
        // After the pane's own handling, which closes the editor first.
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
            // The slot is emptied before the signal goes out, so a handler that rebinds the grid
            // can't make the same edit arrive twice.
            if (const std::optional<DataGridModel::Edit> edit = std::exchange(m_model->pending, std::nullopt))
                emit cellEdited(edit->row, edit->column, edit->text);
        });
    }
    setFocusProxy(m_right);
}

// The panes and their editors read the columns and the key filter up to their end: they go first.
DataGrid::~DataGrid()
{
    // Left to QWidget's destructor, the child panes would be deleted only after m_columns,
    // m_keyFilter and m_editLock had been destroyed.
    delete m_left;
    delete m_right;
}

void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

void DataGrid::setColumns(std::vector<Column> columns)
{
    m_columns = std::move(columns);
    // The header sections must exist before they can be hidden or sized, so the model announces
    // the new columns first.
    m_model->reset();
    for (int c = 0; c < int(m_columns.size()); ++c) {
        const Column& column = m_columns[std::size_t(c)];
        // A column has the same index in both panes, which lets them share a selection model. A
        // pane number other than 0 or 1 hides the column in both.
        m_left->setColumnHidden(c, column.pane != 0);
        m_right->setColumnHidden(c, column.pane != 1);
        m_left->setColumnWidth(c, TwipsToPixelsX(column.widthTwips));
        m_right->setColumnWidth(c, TwipsToPixelsX(column.widthTwips));
    }
    layoutPanes();
}

void DataGrid::setRowSource(std::function<int()> rowCount, std::function<QVariant(int, int)> cell)
{
    m_model->rows = std::move(rowCount);
    m_model->cell = std::move(cell);
    m_model->reset();
}

void DataGrid::rebind()
{
    m_model->reset();
}

void DataGrid::setKeyFilter(std::function<bool(int, const QString&, int)> filter)
{
    m_keyFilter = std::move(filter);
}

void DataGrid::setRowStyle(std::function<std::optional<RowStyle>(int)> style)
{
    m_model->rowStyle = std::move(style);
    m_model->reset();
}

void DataGrid::setEditLock(std::function<bool(int, int)> locked)
{
    m_editLock = std::move(locked);
}

void DataGrid::setViewOnly(bool viewOnly)
{
    for (QTableView* pane : {m_left, m_right}) {
        pane->setEditTriggers(viewOnly ? QAbstractItemView::NoEditTriggers
                                       : QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                                             | QAbstractItemView::EditKeyPressed);
        pane->setSelectionMode(viewOnly ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
        pane->setFocusPolicy(viewOnly ? Qt::NoFocus : Qt::StrongFocus);
    }
    // The grid itself still takes the focus in the window's order, so that the field before it is
    // left as on any other window, but no cell becomes current.
    setFocusProxy(viewOnly ? nullptr : m_right);
    setFocusPolicy(viewOnly ? Qt::StrongFocus : Qt::NoFocus);
}

QString DataGrid::shownText(int row, int column) const
{
    return m_model->shown(row, column);
}

QTableView* DataGrid::paneOf(int column) const
{
    // A column outside the list gets the right pane, so the caller receives a pane in either case.
    return column >= 0 && column < int(m_columns.size()) && m_columns[std::size_t(column)].pane == 0 ? m_left : m_right;
}

int DataGrid::currentRow() const
{
    // The selection model is shared, so the left pane answers for both; the result is -1 when no
    // cell is current.
    return m_left->selectionModel()->currentIndex().row();
}

int DataGrid::currentColumn() const
{
    return m_left->selectionModel()->currentIndex().column();
}

void DataGrid::setCurrentCell(int row, int column)
{
    // index() returns an invalid index for a cell outside the table, and the current cell then
    // stays as it was.
    const QModelIndex index = m_model->index(row, column);
    if (index.isValid())
        m_left->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

int DataGrid::topRow() const
{
    // The right pane speaks for both, as their scroll positions are tied; -1 when there is no row
    // at the top.
    return m_right->rowAt(0);
}

void DataGrid::setTopRow(int row)
{
    if (row >= 0 && row < m_model->rowCount())
        m_right->scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPanes();
}

// The caption on top; the left pane as wide as its columns, the right pane takes the rest.
void DataGrid::layoutPanes()
{
    const int captionHeight = m_caption->sizeHint().height() + 2;
    m_caption->setGeometry(0, 0, width(), captionHeight);
    // Starts with the frame on both sides. With a 1-pixel frame and left columns of 1500 and 900
    // twips at 15 twips a pixel, the pane is 2 + 100 + 60 = 162 pixels wide.
    int leftWidth = 2 * m_left->frameWidth();
    for (const Column& column : m_columns) {
        if (column.pane == 0)
            leftWidth += TwipsToPixelsX(column.widthTwips);
    }
    // A grid lower than its caption, or narrower than its left pane, would otherwise give a
    // negative size.
    const int paneHeight = std::max(0, height() - captionHeight);
    m_left->setGeometry(0, captionHeight, leftWidth, paneHeight);
    m_right->setGeometry(leftWidth, captionHeight, std::max(0, width() - leftWidth), paneHeight);
}
