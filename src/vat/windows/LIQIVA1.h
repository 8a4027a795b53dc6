#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <array>

class CheckBox;
class EditField;
class NumericEdit;
class QLabel;
class QPushButton;
struct SettlementRequest;

// "Liquidazione Iva annuale": the VAT summary of the whole year, previewed or printed; it reads
// the registers and stores nothing. The ventilation and the pro-rata exclude each other. It stays
// open for another run.
class LIQIVA1 : public ProgramWindow {
    Q_OBJECT
public:
    LIQIVA1();

    // The click on "OK".
    void RunAnnualVatSummary();

private:
    SettlementRequest request() const;

    CheckBox* Check1;
    CheckBox* Check2;
    CheckBox* Check3;
    CheckBox* Check6;
    CheckBox* Check7;
    CheckBox* Check20;
    NumericEdit* text900;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;
    NumericEdit* text3;
    std::array<EditField*, 5> excludedCodes{};  // Text4 .. Text8
    QPushButton* command1;
    QPushButton* Command2;
};
