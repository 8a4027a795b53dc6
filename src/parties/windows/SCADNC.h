#pragma once

#include "core/windows/frame/ProgramWindow.h"
#include "parties/ScheduleItems.h"

class ListControl;
class QLabel;
class QPushButton;

// The open credit-note items of the customer ("sd") or supplier ("sf") whose code the collection or
// payment window left in SharedWorkText; the lines the user marks are deleted on "OK".
class SCADNC : public ProgramDialog {
    Q_OBJECT
public:
    explicit SCADNC(ScheduleKind kind);

private:
    void removeMarked();

    ScheduleKind m_kind;
    bool m_lineChosen = false;
    QLabel* Label1;
    QLabel* Label2;
    ListControl* List1;
    QPushButton* command1;
    QPushButton* Command2;
};
