#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class QLabel;

// "Piano dei Conti": shows one account of the chart, named in the account field, with its mastro
// and conto (or a mastro's nature) and its four amounts. Reads only.
class VISPC : public ProgramWindow {
    Q_OBJECT
public:
    VISPC();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowChosenAccount();

    QLabel* Label1;
    AccountField* text1;
    QLabel* Label6;
    QLabel* Label15;
    QLabel* Label7;
    QLabel* Label16;
    QLabel* Label8;
    QLabel* Label17;
    QLabel* Label9;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label4;
    QLabel* Label2;
    QLabel* Label3;
};
