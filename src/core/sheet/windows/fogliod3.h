#pragma once

#include "core/sheet/windows/SheetDialog.h"

class OptionButton;
class QComboBox;
class QLabel;

// "Ordinamento": sorts the selection by rows or by columns on a key, ascending or descending.
class fogliod3 : public SheetDialog {
public:
    fogliod3();

protected:
    bool confirm() override;

private:
    void offerKeys(int first, int last);

    QLabel* Label2;
    QComboBox* combo1;
    OptionButton* Option1;
    OptionButton* Option2;
    OptionButton* Option3;
    OptionButton* Option4;
    int m_row1 = 1, m_col1 = 1, m_row2 = 1, m_col2 = 1;
};
