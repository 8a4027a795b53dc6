#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QCheckBox;
class QPushButton;
class QRadioButton;

// "Stampa Piano dei Conti": prints the chart of the chosen company and year by name or by mastro,
// with customers and suppliers on request, to the printer or into the preview. It stays open
// after a print, so that the chart can be printed again.
class STPC : public ProgramWindow {
    Q_OBJECT
public:
    STPC();

private:
    void print();

    QRadioButton* Option1;  // "Alfabetico"
    QRadioButton* Option2;  // "Per mastro"
    QCheckBox* Check1;      // "Clienti"
    QCheckBox* Check2;      // "Fornitori"
    QCheckBox* Check3;      // "Anteprima di stampa"
    QPushButton* command1;
    QPushButton* Command2;
};
