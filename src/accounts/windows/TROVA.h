#pragma once

#include "core/windows/frame/ProgramWindow.h"

class EditField;
class ListControl;
class QLabel;
class QRadioButton;

// "Ricerca cliente/fornitore": the customers or suppliers whose name, second name line, address
// or town matches the pattern typed in "Trova", searched when the field is left; choosing a line
// opens the card of that customer or supplier. Esc closes the window.
class TROVA : public ProgramWindow {
    Q_OBJECT
public:
    TROVA();

private:
    void search();
    void openCard();

    QLabel* Label1;
    EditField* text1;
    QRadioButton* Option1;  // "Cliente"
    QRadioButton* Option2;  // "Fornitore"
    QLabel* Label2;
    ListControl* List1;
};
