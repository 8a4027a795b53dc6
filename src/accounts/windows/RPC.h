#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class ListControl;
class NumericEdit;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// "Registrazione Piano dei Conti": adds mastri, conti and sottoconti to the chart of the chosen
// company and year, one after another; the parents are chosen in the lists of mastri and conti.
class RPC : public ProgramWindow {
    Q_OBJECT
public:
    RPC();

private:
    void buildControls();
    void chooseLevel(QRadioButton* option);
    void save();

    QFrame* Image1;
    QFrame* Image2;
    QRadioButton* Option1;  // "Mastro"
    QRadioButton* Option2;  // "Conto"
    QRadioButton* Option3;  // "Sottoconto"
    QRadioButton* Option5;  // "Patrimoniale"
    QRadioButton* Option6;  // "Economico"
    QButtonGroup* m_natures;
    QLabel* Label7;
    ListControl* List1;     // the mastri
    ListControl* List2;     // the conti
    QLabel* Label1;
    EditField* text1;
    QLabel* Label6;
    NumericEdit* text6;
    QPushButton* command1;
    QPushButton* Command3;
};
