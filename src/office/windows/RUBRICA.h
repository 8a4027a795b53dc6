#pragma once

#include "core/windows/frame/ProgramWindow.h"

class OptionButton;
class QPushButton;
class QTreeWidget;

// "Rubrica": the customers or suppliers that have a telephone, in name order, with their numbers,
// town, address and fax; the list can be copied into the spreadsheet. Esc closes it.
class RUBRICA : public ProgramWindow {
    Q_OBJECT
public:
    RUBRICA();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillList();
    void copyToSheet();

    OptionButton* Option1;
    OptionButton* Option2;
    QTreeWidget* XPLV1;
    QPushButton* Command1;
    bool m_placed = false;
};
