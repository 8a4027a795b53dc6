#pragma once

#include "core/windows/frame/ProgramWindow.h"

class GenericEntryForm;
class QPushButton;

// "Registrazione movimento generico": a free double-entry movement of up to 100 rows, checked and
// posted through the journal posting engine. The window stays open from one entry to the next.
class MCMG : public ProgramWindow {
    Q_OBJECT
public:
    MCMG();

    // The click on "&Registra".
    void PostGenericEntry();

private:
    GenericEntryForm* m_form;
    QPushButton* command1;
    QPushButton* command3;
    QPushButton* command4;
};
