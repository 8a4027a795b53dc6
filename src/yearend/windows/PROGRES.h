#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "yearend/RegisterCounters.h"

#include <array>

class NumericEdit;
class QLabel;
class QPushButton;

// "Progressivi contabili": the last protocol and takings numbers of the nine VAT registers, the
// months up to which their purchase and sales registers are printed definitively and the date of
// the journal book's last definitive print. "&Variazione" unlocks the numbers; "OK" stores those
// changed and closes the window.
class PROGRES : public ProgramWindow {
    Q_OBJECT
public:
    PROGRES();

    // The clicks on "&Variazione" and "OK".
    void Unlock();
    void Confirm();

private:
    void setLocked(bool locked);

    QLabel* Label1;
    QLabel* Label2;
    std::array<QLabel*, 9> Label3{};
    std::array<NumericEdit*, 9> nprot{};
    std::array<NumericEdit*, 9> Ncorr{};
    std::array<QLabel*, 9> ria{};
    std::array<QLabel*, 9> riv{};
    QPushButton* Command1;
    QPushButton* command2;
    RegisterCounterValues m_loaded;
};
