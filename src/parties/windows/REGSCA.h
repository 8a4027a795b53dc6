#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class EditField;
class MaskedEdit;
class NumericEdit;
class QLabel;
class QPushButton;
class QRadioButton;

// "Registrazione scadenzario": one due date typed by hand into the customers' remittance or bank
// receipt schedule or the suppliers' schedule; the window stays open for the next one.
class REGSCA : public ProgramWindow {
    Q_OBJECT
public:
    REGSCA();

private:
    void buildControls();
    void chooseParty();
    bool supplier() const;
    void fillRegisterDigit();
    void registerDueDate();

    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QLabel* Label1;
    AccountField* text1;
    EditField* text10;
    NumericEdit* text2;
    MaskedEdit* text3;
    NumericEdit* text4;
    MaskedEdit* text5;
    QPushButton* command1;
    QPushButton* Command2;
};
