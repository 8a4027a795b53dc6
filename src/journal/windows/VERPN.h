#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

// "Verifica prima nota": checks on "OK" that every day of the journal balances, showing the line
// being read, one message per unbalanced day and the final one; then closes itself.
class VERPN : public ProgramWindow {
    Q_OBJECT
public:
    VERPN();

    // The click on "OK".
    void VerifyJournal();

private:
    QPushButton* command1;
    QPushButton* Command2;
    QProgressBar* ProgressBar1;
    QLabel* Label1;
};
