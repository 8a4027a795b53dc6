#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QString>

#include <array>
#include <optional>

class AccountField;
class LoadedName;
class NumericEdit;
class QPushButton;

// "Registrazione dati bilancio previsionale": the twelve monthly forecasts of one account at a
// time (a sottoconto, or all customers, suppliers or agents together). It stays open for the next
// account.
class REGBP : public ProgramWindow {
    Q_OBJECT
public:
    REGBP();

    // The click on "&Registra".
    void SaveForecasts();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ClearAmounts();
    void LoadForecasts();

    // The account whose forecasts the amounts show: read when its name was left, none once
    // another name is being typed.
    LoadedName* m_shown;
    AccountField* text5;
    std::array<NumericEdit*, 13> text1{};  // elements 1 to 12
    QPushButton* command1;
    QPushButton* Command2;
};
