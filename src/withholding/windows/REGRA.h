#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class EditField;
class MaskedEdit;
class NumericEdit;
class QPushButton;

// "Registrazione ritenuta d'acconto": one fee paid to a supplier or agent, with the withholding
// and the amount paid computed from the subject amount, the rate and the amount not subject. The
// window stays open for the next fee, keeping the date and the rate.
class REGRA : public ProgramWindow {
    Q_OBJECT
public:
    REGRA();

    void RecomputeWithholding();

private:
    void buildControls();
    void fillDate();
    void registerPayment();
    void clearAfterRegistration();

    MaskedEdit* text1;
    AccountField* text50;
    NumericEdit* text2;
    NumericEdit* text4;
    NumericEdit* text5;
    NumericEdit* text3;
    NumericEdit* text7;
    EditField* text6;
    QPushButton* command1;
    QPushButton* Command2;
};
