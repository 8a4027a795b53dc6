#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QProgressBar;
class QPushButton;

// "Ricostruzione progressivi": on "OK" rebuilds the progressives and closing balances of the
// chart of accounts from the year's journal, the bar following the lines read, then closes itself.
class RICO : public ProgramDialog {
    Q_OBJECT
public:
    RICO();

    // The click on "OK".
    void RebuildBalances();

private:
    QProgressBar* ProgressBar1;
    QPushButton* command1;
    QPushButton* Command2;
};
