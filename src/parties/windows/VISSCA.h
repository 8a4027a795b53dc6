#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/windows/ScheduleFields.h"

class ListControl;
class MaskedEdit;
class QLabel;

// "Scadenzario": the due dates of one schedule from a due date on, to look at only.
class VISSCA : public ProgramWindow {
    Q_OBJECT
public:
    VISSCA();

private:
    void chooseSchedule();
    void ResetDueDateView();
    void fill();

    MaskedEdit* text1;
    ScheduleOptions options;
    QLabel* Label2;
    ListControl* List1;
};
