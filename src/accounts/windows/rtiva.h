#pragma once

#include "accounts/VatCodeTable.h"
#include "core/windows/frame/ProgramWindow.h"

class EditField;
class NumericEdit;
class QCheckBox;
class QLabel;
class QPushButton;

// "Registrazione tabella Iva": the 25 slots of the VAT code table, one row each, saved together.
// A save refused for a duplicated code, or one whose writes failed, keeps the window open with
// what was typed.
class rtiva : public ProgramDialog {
    Q_OBJECT
public:
    rtiva();

private:
    void buildControls();
    void showRows(const VatCodeRows& rows);
    VatCodeRows typedRows() const;
    void save();

    std::array<EditField*, VatCodeSlots> Text1;    // code, at most 2 characters
    std::array<NumericEdit*, VatCodeSlots> text2;  // rate
    std::array<QCheckBox*, VatCodeSlots> Check1;   // not deductible
    std::array<EditField*, VatCodeSlots> Text4;    // description
    QPushButton* command1;
    QPushButton* Command2;
};
