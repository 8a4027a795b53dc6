#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPushButton;

// "Trasferimento partite aperte": on "OK", once confirmed, carries the previous year's open items
// and unsettled due dates into the chosen year, once only, and closes itself.
class TRAPA : public ProgramDialog {
    Q_OBJECT
public:
    TRAPA();

    // The click on "OK".
    void Transfer();

private:
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* command1;
    QPushButton* Command2;
};
