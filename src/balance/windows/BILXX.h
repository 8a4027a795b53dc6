#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class MaskedEdit;
class QComboBox;
class QPushButton;

// "Bilancio personalizzato": a custom balance scheme evaluated over a period of the chosen year,
// with the whole previous year beside it when asked, into the spreadsheet. It stays open for
// another evaluation.
class BILXX : public ProgramWindow {
    Q_OBJECT
public:
    BILXX();

    // The click on "OK".
    void RunCustomBalance();

private:
    QComboBox* combo1;
    MaskedEdit* text1;
    MaskedEdit* text2;
    CheckBox* Check2;
    CheckBox* Check3;
    CheckBox* Check5;
    QPushButton* command1;
    QPushButton* Command2;
};
