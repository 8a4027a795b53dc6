#pragma once

#include "core/windows/frame/ProgramWindow.h"

class QLabel;
class QScrollArea;
class QTextEdit;

// "Informazioni su Gralbo Buste Paga": the maker's payroll program in pictures and words, in a
// scrolling view. A child window at the top left of the main window's area; Esc closes it.
class INFO1 : public ProgramWindow {
    Q_OBJECT
public:
    INFO1();

private:
    QScrollArea* VSViewPort1;
    QTextEdit* RichTextBox1;
    QLabel* Picture1;
    QLabel* Picture2;
    QLabel* Picture3;
    QLabel* Picture4;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
};
