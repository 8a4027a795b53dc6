#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QTextTable;

// The table-border dialog of the text control: the width and style of the lines of the table at
// the caret, and the space inside its cells.
class WriterTableBorders : public QDialog {
    Q_OBJECT
public:
    WriterTableBorders(QTextTable* table, QWidget* parent);

    void apply();

private:
    QTextTable* m_table;
    QDoubleSpinBox* m_width;
    QComboBox* m_style;
    QDoubleSpinBox* m_padding;
};
