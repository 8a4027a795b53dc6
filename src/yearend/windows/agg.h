#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPushButton;

// "Aggiornamento saldi iniziali": on "OK" takes the opening balances of the balance-sheet accounts
// again from the previous year's closing balances, names each account missing in this year's
// chart, and closes itself.
class agg : public ProgramDialog {
    Q_OBJECT
public:
    agg();

    // The click on "OK".
    void UpdateBalances();

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* command1;
    QPushButton* Command2;
};
