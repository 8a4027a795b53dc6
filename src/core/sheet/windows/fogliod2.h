#pragma once

#include "core/sheet/windows/SheetDialog.h"

class EditField;
class ListControl;
class QLabel;

// "Formato numero": the number format of the selection, chosen from a list or typed.
class fogliod2 : public SheetDialog {
public:
    fogliod2();

protected:
    bool confirm() override;

private:
    QLabel* Label1;
    ListControl* List1;
    EditField* Text1;
};
