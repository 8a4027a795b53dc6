#pragma once

#include <QListWidget>
#include <QStringList>

// The program's one-column list. Lines are stored as the windows write them, with every "&" of a
// name doubled (see ListText.h), and shown with "&&" as "&". Windows read back the stored text.
//
// Events: ListChoose when a line is chosen, by a double click on it or by Enter; ListKeyEvent
// for every key before the list acts on it, with the key code by reference (KeyCodes.h): a
// handler that takes the key sets it to 0, and then neither the list nor ListChoose sees it.
class ListControl : public QListWidget {
    Q_OBJECT
public:
    explicit ListControl(QWidget* parent = nullptr);

    void ListAddItem(const QString& line);
    // A line that keeps `data` for the window, read back with ListItemData.
    void ListAddItem(const QString& line, const QVariant& data);
    void ListRemoveItem(int index);
    void ListClear();
    // A batch of changes between these two is drawn once, at the end; pairs may nest.
    void ListBeginUpdate();
    void ListEndUpdate();

    int ListCount() const { return count(); }
    // The selected line, -1 for none.
    int ListSelectedIndex() const;
    void setListSelectedIndex(int index);
    // The stored text of a line ("&" doubled), empty outside the list.
    QString ListItemText(int index) const;
    QVariant ListItemData(int index) const;
    // The text of every line as shown.
    QStringList shownLines() const;
    // How far right of the list's left edge the text of its lines starts, in pixels: a heading
    // indented by it, at the list's left, stands over its columns.
    int ListTextLeft() const;

signals:
    void ListChoose();
    void ListKeyEvent(int& keyCode);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int m_updates = 0;
};
