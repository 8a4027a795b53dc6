#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class CheckBox;
class OptionButton;
class QPushButton;

// "Stampa estratto conto": prints a customer's or supplier's statement, the open items or every
// item, into the preview or straight to the printer. It stays open for another print.
class STEC : public ProgramWindow {
    Q_OBJECT
public:
    STEC();

    // The click on "OK".
    void PrintStatement();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AccountField* text1;
    OptionButton* Option1;
    OptionButton* Option2;
    CheckBox* Check2;
    QPushButton* command1;
    QPushButton* Command2;
};
