#pragma once

#include <QStringList>
#include <QTreeView>
#include <functional>
#include <vector>

class ListViewModel;

// The program's list view of several columns (headings, alignments and widths in pixels). Its rows
// are given as a count and a function that lays out the cells of a row only when the view shows
// it, so a list of hundreds of thousands of rows fills at once. Texts are shown as they are, "&"
// included.
//
// Events: ListChoose when a row is activated, by a double click on it or by Enter.
class ListViewControl : public QTreeView {
    Q_OBJECT
public:
    struct Column {
        QString heading;
        Qt::Alignment alignment;
        int width;
    };
    using CellsOfRow = std::function<QStringList(int row)>;

    explicit ListViewControl(QWidget* parent = nullptr);

    void setColumns(const std::vector<Column>& columns);
    // The width that shows every column whole: the columns, the frame and the vertical scroll bar.
    int widthShowingAllColumns() const;
    // Replaces every row: `count` rows laid out by `cells`.
    void setRows(int count, CellsOfRow cells);
    void ListClear();

    int ListCount() const;
    // The selected row, -1 for none.
    int ListSelectedIndex() const;
    void setListSelectedIndex(int index);
    // The cells of a row as shown.
    QStringList rowCells(int row) const;

signals:
    void ListChoose();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ListViewModel* m_model;
};
