#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class MaskedEdit;
class NumericEdit;
class OptionButton;
class QPushButton;
struct BalanceSheetChoice;

// "Stampa Bilancio": the balance sheet of the company and year, from the chart's balances or from
// the journal lines between two dates, printed (previewed, or with numbered sheets) or loaded into
// the spreadsheet. It stays open with its choices for another run.
class BIL : public ProgramWindow {
    Q_OBJECT
public:
    BIL();

    // The click on "OK".
    void RunBalanceSheet();

private:
    BalanceSheetChoice choice() const;
    void FillBalanceSheetSpreadsheet();

    OptionButton* Option1;
    OptionButton* Option2;
    MaskedEdit* text1;
    MaskedEdit* text2;
    MaskedEdit* text3;
    CheckBox* Check3;
    CheckBox* Check4;
    NumericEdit* text10;
    CheckBox* Check5;
    CheckBox* Check2;
    CheckBox* Check30;
    QPushButton* command1;
    QPushButton* Command2;
};
