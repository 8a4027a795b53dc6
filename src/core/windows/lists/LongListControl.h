#pragma once

#include <QListView>
#include <QStringList>

#include <functional>

class LongListModel;

// The program's one-column list for lists that may run to hundreds of thousands of lines (the
// journal's): the lines are given as a count and a function that lays out a line only when the
// list shows it, so filling the list costs no more than reading its rows. Texts are shown as they
// are laid out, "&" included; a window acts on the row chosen, never on its text.
//
// Events as ListControl's (see ListEvents.h): ListChoose, ListKeyEvent.
class LongListControl : public QListView {
    Q_OBJECT
public:
    using LineOfRow = std::function<QString(int row)>;

    explicit LongListControl(QWidget* parent = nullptr);

    // Replaces every line: `count` lines laid out by `line`.
    void setLines(int count, LineOfRow line);
    void ListClear();
    // Takes out the line at `index`, the lines after it moving up; the window has taken the row
    // out of what `line` lays out already.
    void ListRemoveItem(int index);

    int ListCount() const;
    // The chosen line, -1 for none.
    int ListSelectedIndex() const;
    void setListSelectedIndex(int index);
    // For a list of several choices (multi-selection; selectAll and clearSelection choose every
    // line or none): whether a line is chosen, the chosen lines in order, and the current line
    // moved without changing what is chosen (nothing outside the list).
    bool ListItemSelected(int index) const;
    QList<int> ListSelectedIndexes() const;
    void setListCurrentIndex(int index);
    // The text of a line as shown, empty outside the list.
    QString ListItemText(int index) const;
    QStringList shownLines() const;

signals:
    void ListChoose();
    void ListKeyEvent(int& keyCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    LongListModel* m_model;
};
