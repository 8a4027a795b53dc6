#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class EditField;
class ListControl;
class MaskedEdit;
class QPushButton;

// "Registraz. incasso fattura con Iva ad esigibilità differita": the sales invoices whose VAT
// waits for their collection, listed in `List1`; the one chosen is collected whole on the
// registration date `text1` into the counter-account `text7`, with the description `text4`. A
// child window of the main window that stays open for the next collection.
class MCIF5 : public ProgramWindow {
    Q_OBJECT
public:
    MCIF5();

    // The click on "&Registra".
    void CollectChosenInvoice();

protected:
    MaskedEdit* text1;
    EditField* text4;
    AccountField* text7;
    ListControl* List1;
    QPushButton* command1;
    QPushButton* command4;

private:
    void fillList();
};
