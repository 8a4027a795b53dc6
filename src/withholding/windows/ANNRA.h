#pragma once

#include "core/windows/frame/ProgramWindow.h"

class ListControl;
class MaskedEdit;
class QPushButton;

// "Annullamento registrazione ritenuta d'acconto": the registrations from a date on, one deleted at
// a time after a question. The counter "mra" keeps its value, so no number is given twice.
class ANNRA : public ProgramWindow {
    Q_OBJECT
public:
    ANNRA();

private:
    void fill();
    void deleteSelected();

    MaskedEdit* text1;
    ListControl* List1;
    QPushButton* command1;
    QPushButton* command2;
};
