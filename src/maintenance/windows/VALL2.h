#pragma once

#include "core/windows/frame/ProgramWindow.h"

class ListControl;
class QLabel;
class QPushButton;

// "Ricostruzione indici archivi": rebuilds the indexes of the chosen company's and year's
// archives, of the company and of the common archives, one line per archive, then repairs the
// chart. Closes itself after a run without errors.
class VALL2 : public ProgramWindow {
    Q_OBJECT
public:
    VALL2();

private:
    void rebuild();

    ListControl* List1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* command1;
    QPushButton* Command2;
};
