#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// "Copia archivi": copies the current company's chart of accounts of the current year into
// another company's year that has no accounts of its own yet, and on request the current company's
// custom balance schemes over the other company's. A window of its own beside the others.
class copiapc : public ProgramWindow {
    Q_OBJECT
public:
    copiapc();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseCompany();
    void copy();

    QComboBox* Combo1;
    QComboBox* Combo2;
    QCheckBox* Check4;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check9;
    QPushButton* command1;
    QPushButton* Command2;
};
