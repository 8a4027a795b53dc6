#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/PartyList.h"

class QCheckBox;
class QLabel;
class QPushButton;

// "Stampa parametrica clienti" (sps) and "Stampa parametrica fornitori" (spsforn): all customers
// (suppliers) with the columns ticked, in print or in the spreadsheet; the window stays open for
// another run.
class CustomerSupplierList : public ProgramWindow {
    Q_OBJECT
public:
    explicit CustomerSupplierList(PartyKind kind);

    void ShowSelectedLineWidth();

private:
    void run();
    PartyListChoices choices() const;

    PartyKind m_kind;
    std::array<QCheckBox*, 14> Check2{};
    QCheckBox* Check4;
    QCheckBox* Check1;
    QCheckBox* Check3;
    QLabel* Label13;
    QPushButton* command1;
    QPushButton* Command2;
};
