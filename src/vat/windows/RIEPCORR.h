#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <vector>

class MaskedEdit;
class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;

// "Riepilogo iva corrispettivi": the takings of a period summed by VAT rate, with the grand total.
// Every rate gets its row; past the rows the window shows at once, the rows scroll.
class RIEPCORR : public ProgramWindow {
    Q_OBJECT
public:
    RIEPCORR();

private:
    void clearRows();
    // The first date as its field means it: today's when it holds none.
    QString fromDateMeant() const;
    // A last date holding none, or the year's template, shown as the first date (a one-day summary).
    void fillToDate();
    void summarise();

    MaskedEdit* text1;
    MaskedEdit* text2;
    QPushButton* command1;
    QPushButton* Command2;
    QScrollArea* m_rowsArea;
    QGridLayout* m_grid;
    std::vector<QLabel*> m_cells;
    QLabel* Label3;
};
