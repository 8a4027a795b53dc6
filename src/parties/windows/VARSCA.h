#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/windows/ScheduleFields.h"

class ListControl;
class MaskedEdit;
class NumericEdit;
class QLabel;
class QPushButton;

// "Variazione scadenzario": the amount and the due date of one item of a schedule changed, or the
// item deleted.
class VARSCA : public ProgramWindow {
    Q_OBJECT
public:
    VARSCA();

private:
    void ResetDueDateChange();
    void fill();
    void showLine();
    void change();
    void remove();

    MaskedEdit* text1;
    ScheduleOptions options;
    QLabel* Label2;
    ListControl* List1;
    QLabel* Label3;
    NumericEdit* text2;
    QLabel* Label4;
    MaskedEdit* text3;
    QPushButton* command1;
    QPushButton* Command2;
    QPushButton* Command3;
};
