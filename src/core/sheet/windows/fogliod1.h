#pragma once

#include "core/sheet/windows/SheetDialog.h"

class NumericEdit;
class QLabel;

// The row height or column width of the selection (SheetSizeDialogMode 1 or 2), in twips.
class fogliod1 : public SheetDialog {
public:
    fogliod1();

protected:
    bool confirm() override;

private:
    QLabel* Label1;
    NumericEdit* text1;
    int m_mode;
};
