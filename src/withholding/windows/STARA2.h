#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "withholding/WithholdingPayees.h"

#include <array>
#include <vector>

class AccountField;
class EditField;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Stampa certificazione ritenuta d'acconto": the yearly certification of one supplier or agent
// named in the window, or of every one the chart held when the window opened, each a document of
// its own, previewed or printed.
class STARA2 : public ProgramWindow {
    Q_OBJECT
public:
    STARA2();

private:
    void buildControls();
    void chooseRun();
    void print();

    std::vector<WithholdingPayee> m_payees;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLabel* Label4;
    AccountField* text50;
    std::array<EditField*, 5> text2{};
    QCheckBox* Check1;
    QCheckBox* Check2;
    QComboBox* Combo1;
    QPushButton* command1;
    QPushButton* Command2;
};
