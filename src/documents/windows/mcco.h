#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QPushButton;
class TakingsEntryForm;

// "Registrazione corrispettivo": the day's takings typed one after another, each numbered in its
// takings register and posted with its takings register lines and typed rows; a child window of
// the main window that keeps the registration date, the register, the description and
// "Scorporo Iva " for the next takings.
class mcco : public ProgramWindow {
    Q_OBJECT
public:
    mcco();

    // The click on "&Registra".
    void PostTakingsTyped();

private:
    TakingsEntryForm* m_form;
    QPushButton* command1;
    QPushButton* command4;
};
