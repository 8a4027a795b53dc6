#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QComboBox;
class QPushButton;

// "Inserisci tabella": the rows and columns of a table inserted at the word processor's caret.
class Write4 : public ProgramDialog {
    Q_OBJECT
public:
    Write4();

private:
    void insertTable();

    QComboBox* combo1;
    QComboBox* combo2;
    QPushButton* command1;
    QPushButton* Command2;
};
