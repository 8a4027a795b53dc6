#pragma once

#include "accounts/VatCodeTable.h"
#include "core/windows/frame/ProgramWindow.h"

class QLabel;

// "Tabella Iva": the 25 slots of the VAT code table as they stood when the window opened, free
// slots left empty. Esc closes it.
class vistiva : public ProgramWindow {
    Q_OBJECT
public:
    vistiva();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLabel*, VatCodeSlots> Label1;  // code
    std::array<QLabel*, VatCodeSlots> Label2;  // rate
    std::array<QLabel*, VatCodeSlots> Label3;  // "X" when not deductible
    std::array<QLabel*, VatCodeSlots> Label4;  // description
};
