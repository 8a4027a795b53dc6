#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "vat/windows/SettlementControls.h"

#include <array>

class QLabel;
class QPushButton;

// "Situazione Iva": the VAT position of a month or a quarter on screen, read afresh at each "OK";
// choosing another period empties the figures.
class VIVA : public ProgramWindow {
    Q_OBJECT
public:
    VIVA();

    // The click on "OK".
    void ComputeVatPosition();
    // Any option clicked: the six figures are emptied, the caption of the balance stays.
    void ClearVatPosition();

private:
    PeriodOptions periods;
    QLabel* Label5;
    std::array<QLabel*, 6> values{};  // Label6 .. Label11
    QPushButton* command1;
    QPushButton* Command2;
};
