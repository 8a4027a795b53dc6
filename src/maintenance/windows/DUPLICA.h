#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class QPushButton;

// "Duplicazione azienda": creates a new company holding a copy of the chosen company's archives
// and of its chosen year's, under the name typed.
class DUPLICA : public ProgramWindow {
    Q_OBJECT
public:
    DUPLICA();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void duplicate();

    EditField* text1;
    QPushButton* command1;
    QPushButton* Command2;
};
