#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class ListControl;
class QLabel;
class QPushButton;

// "Elenco sottoconti più usati": the bookkeeper adds postable accounts to the list that F9 offers
// and removes them.
class REGFACIL : public ProgramWindow {
    Q_OBJECT
public:
    REGFACIL();

private:
    void add();
    void remove();

    QLabel* Label1;
    AccountField* text1;
    ListControl* List1;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
