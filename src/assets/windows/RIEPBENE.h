#pragma once

#include "core/windows/frame/ProgramWindow.h"

class CheckBox;
class EditField;
class ListControl;
class OptionButton;
class QPushButton;

// "Riepilogo ammortamenti": the depreciation quotas of one year, overall, by category or by
// class, of every plan row or only of the rows booked; printed straight to the printer.
class RIEPBENE : public ProgramWindow {
    Q_OBJECT
public:
    RIEPBENE();

    void Compute();
    void Print();

private:
    void fill(int year);

    EditField* text1;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    CheckBox* Check1;
    ListControl* List1;
    QPushButton* command3;
    QPushButton* command2;
    QPushButton* Command1;
};
