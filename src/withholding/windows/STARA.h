#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "withholding/WithholdingPayees.h"

#include <vector>

class QComboBox;
class QPushButton;

// "Riepilogo ritenute d'acconto": the year's totals per supplier and agent loaded into the
// spreadsheet, for the payees the chart held when the window opened.
class STARA : public ProgramWindow {
    Q_OBJECT
public:
    STARA();

private:
    void buildSummary();

    std::vector<WithholdingPayee> m_payees;
    QComboBox* Combo1;
    QPushButton* command1;
    QPushButton* Command2;
};
