#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "office/sheets/SheetNumbering.h"

#include <array>

class CheckBox;
class EditField;
class NumericEdit;
class QPushButton;

// "Intestazione e numerazione fogli": blank ledger sheets with a heading and progressive numbers,
// straight to the printer. The window stays open with its inputs for another run.
class NUMERAZ : public ProgramWindow {
    Q_OBJECT
public:
    NUMERAZ();

    SheetNumbering input() const;

private:
    void printSheets();

    std::array<EditField*, 4> heading{};  // text1 ... text4
    NumericEdit* text10;
    NumericEdit* text11;
    NumericEdit* text20;
    NumericEdit* text21;
    CheckBox* Check1;
    QPushButton* command1;
    QPushButton* Command2;
};
