#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/windows/ScheduleFields.h"

class MaskedEdit;
class QCheckBox;
class QPushButton;

// "Stampa scadenzario": one schedule printed for a range of due dates; the window stays open for
// another print.
class STSCAD : public ProgramWindow {
    Q_OBJECT
public:
    STSCAD();

private:
    void fillToDate();
    void print();

    MaskedEdit* text1;
    MaskedEdit* text2;
    ScheduleOptions options;
    QCheckBox* Check1;
    QPushButton* command1;
    QPushButton* Command2;
};
