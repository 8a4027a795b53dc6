#pragma once

#include "core/windows/frame/ProgramWindow.h"

class AccountField;
class QLabel;
class QPushButton;

// "Annullamento voce del piano dei conti": deletes one account of the chart, named in the account
// field, unless it is a fixed account, carries amounts or has accounts below it.
class anpc : public ProgramWindow {
    Q_OBJECT
public:
    anpc();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void deleteChosenAccount();

    QLabel* Label1;
    AccountField* text1;
    QPushButton* command1;
    QPushButton* command2;
};
