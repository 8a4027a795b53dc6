#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/windows/SettlementControls.h"

#include <array>

class CheckBox;
class EditField;
class NumericEdit;
class OptionButton;
class QLabel;
class QPushButton;
struct SettlementRequest;

// "Liquidazione Iva": the VAT settlement of a month or a quarter of the year, previewed or printed,
// and for a definitive one the balance carried into the next period. Three independent groups of
// options (monthly or quarterly, the month, the quarter); the ventilation and the pro-rata exclude
// each other, the interest is for quarters only. It stays open for another run.
class LIQIVA : public ProgramWindow {
    Q_OBJECT
public:
    LIQIVA();

    // The click on "OK".
    void RunSettlement();

private:
    SettlementRequest request() const;

    OptionButton* Option1;
    OptionButton* Option2;
    PeriodOptions periods;
    CheckBox* Check1;
    CheckBox* Check2;
    CheckBox* Check3;
    CheckBox* Check4;
    CheckBox* Check5;
    CheckBox* Check6;
    CheckBox* Check7;
    CheckBox* Check20;
    NumericEdit* text600;
    NumericEdit* text900;
    QLabel* Label2;
    QLabel* Label3;
    NumericEdit* text3;
    std::array<EditField*, 5> excludedCodes{};  // Text4 .. Text8
    NumericEdit* text40;
    EditField* Text1;
    EditField* Text2;
    QPushButton* command1;
    QPushButton* Command2;
};
