#pragma once

#include "core/sheet/windows/SheetDialog.h"

class CheckBox;
class EditField;
class OptionButton;
class QLabel;

// "Impostazioni stampa": header, footer, orientation and printed grid of the sheet.
class FOGLIO2 : public SheetDialog {
public:
    FOGLIO2();

protected:
    bool confirm() override;

private:
    QLabel* Label1;
    EditField* text1;
    QLabel* Label2;
    EditField* text2;
    OptionButton* Option8;
    OptionButton* Option7;
    CheckBox* Check1;
};
