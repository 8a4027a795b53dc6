#pragma once

#include "core/windows/frame/ProgramWindow.h"

class MaskedEdit;
class QComboBox;
class QPushButton;

// "Bilancio  previsionale": the actual balance of each account up to a date beside its forecast
// for one month, as a balance in opposite sections, into the spreadsheet. It stays open for
// another run.
class BIL2 : public ProgramWindow {
    Q_OBJECT
public:
    BIL2();

    // The click on "OK".
    void BuildForecastBalanceSheet();

private:
    QComboBox* Combo1;
    MaskedEdit* text2;
    QPushButton* command1;
    QPushButton* Command2;
};
