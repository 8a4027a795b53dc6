#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;

// Another program of the maker, in one picture and a few words. A child window at the top left of
// the main window's area; Esc closes it.
class INFO2 : public ProgramWindow {
    Q_OBJECT
public:
    INFO2();

private:
    QLabel* Picture1;
    QLabel* Label1;
};
