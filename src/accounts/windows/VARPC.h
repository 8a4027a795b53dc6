#pragma once

#include "core/windows/frame/ProgramWindow.h"

#include <QString>

class AccountField;
class LoadedName;
class EditField;
class NumericEdit;
class QLabel;
class QPushButton;

// "Variazione Piano dei Conti": changes the name and the opening balance of one account, named in
// the account field; the window stays open for the next change.
class VARPC : public ProgramWindow {
    Q_OBJECT
public:
    VARPC();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showChosenAccount();
    void save();

    // The account whose description and balance the fields show: filled when its name was left,
    // none once the name is being typed again.
    LoadedName* m_shown;
    QLabel* Label2;
    AccountField* text7;
    QLabel* Label1;
    EditField* text1;
    QLabel* Label6;
    NumericEdit* text6;
    QPushButton* command1;
    QPushButton* Command3;
};
