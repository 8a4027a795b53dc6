#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/windows/SettlementControls.h"

class NumericEdit;
class QPushButton;

// "Registrazione credito Iva anno precedente": the credit carried from the previous year, stored
// as typed; the window closes once it is stored and stays open with the amount when it is not.
class REGCRED : public ProgramWindow {
    Q_OBJECT
public:
    REGCRED();

    // The click on "OK".
    void StorePreviousYearCredit();

private:
    NumericEdit* text1;
    QPushButton* command1;
    QPushButton* Command2;
};

// "Variazione saldo liquidazione iva": the balance of one month or one quarter replaced after a
// question; the window closes once it is stored.
class varsi : public ProgramWindow {
    Q_OBJECT
public:
    varsi();

    // The click on "OK".
    void ChangePeriodBalance();

private:
    PeriodOptions periods;
    NumericEdit* TEXT1;
    QPushButton* command1;
    QPushButton* Command2;
};
