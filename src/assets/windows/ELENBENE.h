#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class EditField;
class QPushButton;

// "Stampa elenco beni ammortizzabili": every asset with what its plan sets out, what is booked
// and what is left, in print or in the spreadsheet, for one category or class when asked.
class ELENBENE : public ProgramWindow {
    Q_OBJECT
public:
    ELENBENE();

    void Run();

private:
    EditField* text2;
    EditField* text3;
    CheckBox* Check2;
    CheckBox* Check4;
    CheckBox* Check1;
    CheckBox* Check3;
    QPushButton* command1;
    QPushButton* Command2;
};
