#pragma once

#include "core/windows/frame/ProgramWindow.h"

class PasswordField;
class QPushButton;

// "Password": asks the chosen company's password. It closes only on the right password; the
// sixth wrong one, or closing it, ends the program.
class PASS : public ProgramWindow {
    Q_OBJECT
public:
    PASS();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check();

    PasswordField* text1;
    QPushButton* command1;
    int m_wrongEntries = 0;
    bool m_accepted = false;
};
