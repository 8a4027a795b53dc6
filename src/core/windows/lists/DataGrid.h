#pragma once

#include <QBrush>
#include <QFont>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableView;
class DataGridModel;

// A data grid over a table of rows held by the window: a caption above, the columns split into a
// left and a right pane side by side that scroll together, each column with its caption, width,
// number format, alignment and editing rule. The grid shows what the window's table holds and
// reads it again when told to (rebind); it never changes the table itself. A cell the user edits
// is handed to the window with the typed text (cellEdited, after the edit ends), and every
// character typed into a cell first goes through the window's key filter.
class DataGrid : public QWidget {
    Q_OBJECT
public:
    struct Column {
        QString caption;
        double widthTwips = 1000;
        QString format;               // a program number pattern ("###,###,##0.00"), or none
        Qt::Alignment alignment = Qt::AlignLeft;
        bool readOnly = true;         // read-only columns are painted in the button-face colour
        int maxLength = 0;            // characters an editable cell takes
        int pane = 1;                 // 0 the left pane, 1 the right one
    };

    // How a row is drawn apart from the grid's normal style (a booked year).
    struct RowStyle {
        QFont font;
        QBrush background;
    };

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    void setCaption(const QString& caption);
    QString caption() const;
    // Columns numbered from 0 in the order given; a column not listed is never shown.
    void setColumns(std::vector<Column> columns);

    // The table: how many rows, and each cell (empty, a text or a number).
    void setRowSource(std::function<int()> rowCount, std::function<QVariant(int row, int column)> cell);
    // Reads the table again.
    void rebind();

    // The key filter: true when the character `key` may be typed into `column`, whose text is
    // `text` (what the cell holds without the part the key replaces).
    void setKeyFilter(std::function<bool(int column, const QString& text, int key)> filter);

    // The rows drawn in a style of their own: none for a row in the normal style.
    void setRowStyle(std::function<std::optional<RowStyle>(int row)> style);
    // Edits refused before they start: true for a cell that must not be edited now (the window
    // says so, with a beep); the cell keeps its text.
    void setEditLock(std::function<bool(int row, int column)> locked);
    // A grid only to look at: no cell is edited and none is current; the grid takes the focus
    // as a whole.
    void setViewOnly(bool viewOnly);

    // The text a cell shows, in its column's format; empty for a cell outside the table.
    QString shownText(int row, int column) const;
    // The pane that shows `column`, for clicks on its cells.
    QTableView* paneOf(int column) const;

    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    int topRow() const;
    void setTopRow(int row);

signals:
    void cellEdited(int row, int column, const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanes();

    QLabel* m_caption = nullptr;
    DataGridModel* m_model = nullptr;
    QTableView* m_left = nullptr;
    QTableView* m_right = nullptr;
    std::vector<Column> m_columns;
    std::function<bool(int, const QString&, int)> m_keyFilter;
    std::function<bool(int, int)> m_editLock;
};
