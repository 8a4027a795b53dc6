#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QPushButton;

// "Apertura archivi nuovo anno": on "OK" creates the archives of the year after the chosen one,
// carrying the chart, its balances, the most-used accounts and the counters; then closes itself.
// The program stays on the chosen year.
class APANNO : public ProgramDialog {
    Q_OBJECT
public:
    APANNO();

    // The click on "OK".
    void CreateYear();

private:
    QLabel* Label1;
    QPushButton* command1;
    QPushButton* Command2;
};
