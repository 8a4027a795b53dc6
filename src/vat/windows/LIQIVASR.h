#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/windows/SettlementControls.h"

class CheckBox;
class EditField;
class NumericEdit;
class QPushButton;
struct SettlementRequest;

// "Liquidazione iva singolo registro": the VAT settlement of a month or a quarter for the lines of
// one VAT register, previewed or printed; no takings, and nothing stored. It stays open for
// another register or period.
class LIQIVASR : public ProgramWindow {
    Q_OBJECT
public:
    LIQIVASR();

    // The click on "OK".
    void RunSingleRegisterSettlement();

private:
    SettlementRequest request() const;

    PeriodOptions periods;
    EditField* text3;
    CheckBox* Check1;
    CheckBox* Check2;
    CheckBox* Check7;
    NumericEdit* text900;
    NumericEdit* text40;
    EditField* Text1;
    EditField* Text2;
    QPushButton* command1;
    QPushButton* Command2;
};
