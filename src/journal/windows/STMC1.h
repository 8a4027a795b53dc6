#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class EditField;
class QPushButton;

// "Stampa controllo Prima Nota": prints the journal in line-number order from a typed line number
// to the last line, each line with its number, into the preview or straight to the printer.
class STMC1 : public ProgramWindow {
    Q_OBJECT
public:
    STMC1();

    // The click on "OK".
    void PrintJournalControl();

private:
    EditField* Text1;
    CheckBox* Check1;
    QPushButton* command1;
    QPushButton* Command2;
};
